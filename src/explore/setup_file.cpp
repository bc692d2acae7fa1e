/*
 * Loads a setup file in two stages. The text is read whole up to kLargestFile, then parsed as a
 * setup, and the outcome is sorted into unreadable, invalid or ok, each with a message.
 */
#include "explore/setup_file.hpp"

#include "explore/text_file.hpp"

namespace tour::explore {

namespace {}  // namespace

LoadedSetup load_setup(const std::string& path) {
    LoadedSetup loaded;
    const TextFile file = read_text_file(path, kLargestFile, "a setup file");
    if (file.status != TextFile::Status::ok) {
        loaded.status = LoadedSetup::Status::unreadable;
        // The reader's message is passed on as it is; it is not prefixed with the path here.
        loaded.message = file.message;
        return loaded;
    }
    ParsedSetup parsed = parse_setup(file.text);
    if (!parsed.ok()) {
        loaded.status = LoadedSetup::Status::invalid;
        // Parse errors carry no file name of their own, so the path is put in front.
        loaded.message = path + ": " + parsed.error;
        return loaded;
    }
    loaded.status = LoadedSetup::Status::ok;
    loaded.setup = std::move(parsed.setup);
    return loaded;
}

}  // namespace tour::explore
