/*
 * Builds the lesson side panel: a scrolling column of plain-text labels for the title, step, text,
 * notes, question and feedback, with the choice buttons between the last two, above a row of Back,
 * Reset Step and Continue. show_player stores the player and forces a full refresh. refresh copies
 * the player's lesson, step and filled text into the labels, and calls show_question only when the
 * step number differs from shown_step_. show_question deletes and recreates the choice buttons,
 * and answer passes a choice to the player and then re-marks every button.
 */
#include "window/lesson_panel.hpp"

#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>

namespace tour {

namespace {

// Every label made here wraps and can be selected with the mouse; the parent passed in is the
// scrolled content widget.
QLabel* plain_label(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // a lesson is text, never markup
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString text_of(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

LessonPanel::LessonPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LessonPanel"));
    setMinimumWidth(300);
    // inner has no parent until setWidget hands it to the scroll area, which then owns it.
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("LessonContent"));
    auto* layout = new QVBoxLayout(inner);
    title_ = plain_label(inner);
    QFont bold = title_->font();
    bold.setBold(true);
    // The title is 1.2 times the default size: a 10 pt font becomes 12 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title_->setFont(bold);
    step_ = plain_label(inner);
    step_->setObjectName(QStringLiteral("LessonStep"));
    text_ = plain_label(inner);
    text_->setObjectName(QStringLiteral("LessonText"));
    notes_ = plain_label(inner);
    notes_->setObjectName(QStringLiteral("LessonNotes"));
    notes_->setStyleSheet(QStringLiteral("color: rgb(90, 90, 90)"));
    ask_ = plain_label(inner);
    QFont ask_font = ask_->font();
    ask_font.setBold(true);
    ask_->setFont(ask_font);
    // choice_box_ sits between the question and the feedback; show_question fills it later.
    choice_box_ = new QVBoxLayout;
    feedback_ = plain_label(inner);
    feedback_->setObjectName(QStringLiteral("LessonFeedback"));
    layout->addWidget(title_);
    layout->addWidget(step_);
    layout->addWidget(text_);
    layout->addWidget(notes_);
    layout->addSpacing(8);
    layout->addWidget(ask_);
    layout->addLayout(choice_box_);
    layout->addWidget(feedback_);
    layout->addStretch(1);

    // Every text wraps to the panel's width: nothing scrolls sideways.
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    // A resizable widget follows the viewport's width, so the wrapped labels reflow when the panel
    // is resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    back_ = new QPushButton(tr("Back"));
    reset_ = new QPushButton(tr("Reset Step"));
    reset_->setToolTip(tr("Bring back this step's stations and methods"));
    continue_ = new QPushButton(tr("Continue"));
    continue_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(reset_);
    buttons->addStretch(1);
    buttons->addWidget(continue_);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroll, 1);
    whole->addLayout(buttons);

    // The buttons exist before any player is set, so each handler checks for null. Back and
    // Continue change the step, so they refresh afterwards.
    connect(back_, &QPushButton::clicked, this, [this] {
        if (player_ != nullptr) {
            player_->back();
            refresh();
        }
    });
    connect(continue_, &QPushButton::clicked, this, [this] {
        if (player_ != nullptr) {
            player_->next();
            refresh();
        }
    });
    // Unlike Back and Continue, this handler calls no refresh.
    connect(reset_, &QPushButton::clicked, this, [this] {
        if (player_ != nullptr) {
            player_->reset_step();
        }
    });
}

void LessonPanel::show_player(explore::LessonPlayer* player) {
    player_ = player;
    // A step number can never equal -1, so the refresh below always rebuilds the question, even if
    // the new player is at the same step number as the old one.
    shown_step_ = -1;
    refresh();
}

void LessonPanel::refresh() {
    // With no player the whole panel is disabled; the labels keep whatever text they last showed.
    setEnabled(player_ != nullptr);
    if (player_ == nullptr) {
        return;
    }
    const explore::Lesson& lesson = player_->lesson();
    title_->setText(text_of(lesson.title));
    // Back is disabled on the first step, and Continue and Reset Step are disabled past the last
    // one.
    back_->setEnabled(player_->step() > 0);
    continue_->setEnabled(!player_->at_end());
    reset_->setEnabled(!player_->at_end());
    QStringList notes;
    if (player_->at_end()) {
        step_->setText(tr("The end of the lesson"));
        text_->setText(text_of(player_->end_text()));
    } else {
        step_->setText(text_of(player_->step_label()));
        // The default QLocale's decimal point is passed so that live numbers use the user's
        // separator.
        const explore::FilledText text = player_->text(QLocale().decimalPoint().toStdString());
        text_->setText(text_of(text.text));
        for (const std::string& note : text.notes) {
            notes << text_of(note);
        }
    }
    notes_->setText(notes.join(QLatin1Char('\n')));
    // At the end no notes are collected, so the notes label is hidden.
    notes_->setVisible(!notes.isEmpty());
    // On the same step the buttons are kept, so a refresh, for example after the table changed,
    // does not wipe out the marks of an answer already given.
    if (shown_step_ != player_->step()) {
        shown_step_ = player_->step();
        show_question();
    }
}

void LessonPanel::show_question() {
    // Deleting a widget also removes it from choice_box_.
    for (WrappedButton* button : choices_) {
        delete button;
    }
    choices_.clear();
    ask_->clear();
    feedback_->clear();
    if (player_->at_end() || !player_->current().question) {
        ask_->hide();
        feedback_->hide();
        return;
    }
    const explore::Question& question = *player_->current().question;
    ask_->setText(text_of(question.ask));
    ask_->show();
    for (std::size_t i = 0; i < question.choices.size(); ++i) {
        // The button has no parent yet; adding it to choice_box_ reparents it to the content
        // widget.
        auto* button = new WrappedButton(text_of(question.choices[i]));
        button->setCheckable(true);
        // i is captured by value, so each button reports its own index.
        connect(button, &QPushButton::clicked, this, [this, i] { answer(static_cast<int>(i)); });
        choice_box_->addWidget(button);
        choices_.push_back(button);
    }
    // If the player already holds an answer for this step, for example after Back, the marks are
    // put back through answer.
    if (const auto given = player_->answer_given()) {
        answer(*given);
    } else {
        feedback_->hide();
    }
}

// Once answered, the answer given and the right one say so in words and in
// bold, not by colour alone; the first answer is the one that counts.
void LessonPanel::answer(int choice) {
    const bool right = player_->answer(choice);
    // The answer the player recorded wins over the one just clicked; choice is used only if the
    // player records none.
    const int given = player_->answer_given().value_or(choice);
    const explore::Question& question = *player_->current().question;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        WrappedButton* button = choices_[i];
        const bool is_given = static_cast<int>(i) == given;
        const bool is_right = static_cast<int>(i) == question.answer;
        const QString mark = text_of(explore::LessonPlayer::answer_mark(is_given, is_right));
        button->set_shown_text(mark + text_of(question.choices[i]));
        // The accessible name carries the same mark as the visible text, so the result can also be
        // read out, not only seen.
        button->setAccessibleName(mark + text_of(question.choices[i]));
        button->setChecked(is_given);
        QFont font = button->font();
        font.setBold(is_given || is_right);
        button->setFont(font);
    }
    feedback_->setText((right ? tr("Right.") : tr("Not quite.")) + QLatin1Char(' ') +
                       text_of(question.explain));
    feedback_->show();
}

}  // namespace tour
