/*
 * Reads a whole file as bytes into a TextFile with a status and a message naming the path:
 * unreadable for a folder or a failed read, too_large once more than largest bytes have arrived,
 * ok otherwise. It reads 4096 bytes at a time, so an oversized file is dropped without being held
 * whole.
 */
#include "explore/text_file.hpp"

#include "explore/setup.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tour::explore {

TextFile read_text_file(const std::string& path, std::size_t largest, const std::string& what) {
    TextFile file;
    // The status starts as unreadable, so each early return only has to set its message.
    file.status = TextFile::Status::unreadable;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        file.message = path + ": is a folder, not " + what;
        return file;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        file.message = path + ": cannot be read (" + std::strerror(errno) + ")";
        return file;
    }
    char buffer[4096];
    // On the last, short chunk read fails but gcount still counts the bytes it got, and the second
    // test keeps them.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        file.text.append(buffer, static_cast<std::size_t>(stream.gcount()));
        if (file.text.size() > largest) {
            file.status = TextFile::Status::too_large;
            file.message = too_large_text(path, what, largest);
            file.text.clear();
            return file;
        }
    }
    if (stream.bad()) {
        file.message = path + ": cannot be read (" + std::strerror(errno) + ")";
        return file;
    }
    file.status = TextFile::Status::ok;
    return file;
}

}  // namespace tour::explore
