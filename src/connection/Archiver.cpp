#include "connection/Archiver.h"

#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/SafePath.h"
#include "platform/zip/Zip.h"

namespace {

engine::files::FileStatus failure(std::string reason) {
    return {std::move(reason)};
}

/// Why the target folder cannot take the archive, or "".
std::string checkPaths(const std::filesystem::path& source,
                       const std::filesystem::path& destination) {
    if (source.empty()) return "Source file path is null or empty.";
    if (destination.empty()) return "Destination path is null or empty.";
    std::error_code code;
    const auto sourceStatus = std::filesystem::status(source, code);
    if (!std::filesystem::exists(sourceStatus)) return "Could not find file " + source.string();
    if (std::filesystem::is_directory(sourceStatus)) {
        return "Source is a directory. You need to specify the name of a zip file, instead.";
    }
    const auto destinationStatus = std::filesystem::status(destination, code);
    if (!std::filesystem::exists(destinationStatus)) {
        return "Could not find a part of the path " + destination.string();
    }
    if (!std::filesystem::is_directory(destinationStatus)) {
        return "Destination is not a directory. You need to specify the name of a directory, "
               "instead.";
    }
    return {};
}

/// The first entry whose target already exists, or "" (entries that would leave the folder
/// are left for extraction to refuse).
std::string firstExisting(const engine::zip::Archive& archive,
                          const std::filesystem::path& destination) {
    for (const engine::zip::Entry& entry : archive.entries()) {
        const auto target = engine::storage::resolveUnder(destination, entry.name,
                                                          engine::storage::Kind::RelativePath);
        std::error_code code;
        if (target && std::filesystem::exists(*target, code)) return entry.name;
    }
    return {};
}

}  // namespace

engine::files::FileStatus Archiver::Decompress(const std::filesystem::path& source,
                                               const std::filesystem::path& destination,
                                               bool overwrite) {
    if (std::string reason = checkPaths(source, destination); !reason.empty()) {
        return failure(std::move(reason));
    }
    auto archive = engine::zip::Archive::openFile(source);
    if (!archive) return failure("not a readable zip archive: " + source.filename().string());
    if (!overwrite) {
        if (std::string existing = firstExisting(*archive, destination); !existing.empty()) {
            return failure("The file '" + existing + "' already exists.");
        }
    }
    // A damaged entry leaves nothing of the archive behind.
    const engine::zip::ExtractReport report = archive->extractAllOrNothing(destination);
    for (const std::string& name : report.refused) {
        engine::log::error("archive entry refused, it would leave the folder: ",
                           engine::log::outside(name));
    }
    if (!report.failed.empty()) {
        return failure("damaged archive entries: " + std::to_string(report.failed.size()) +
                       ", first " + report.failed.front());
    }
    return {};
}
