/*
 * Picks the content folder by trying the given, the installed and the source location in that
 * order.
 */
#include "content/content_directory.h"

#include <system_error>

#include "content/config/config_assets.h"

namespace content {

std::filesystem::path FindContentDirectory(const std::filesystem::path& given,
                                           const std::filesystem::path& executableDirectory) {
    // Returned without checking that it exists, so an explicit choice is never silently replaced.
    if (!given.empty()) {
        return given;
    }
    if (!executableDirectory.empty()) {
        // "/opt/game/bin" leads to "/opt/game/share/merge-battle". A trailing slash would make
        // parent_path() drop only the slash.
        const std::filesystem::path installed =
            executableDirectory.parent_path() / "share" / "merge-battle";
        std::error_code error;
        // With an error code the test gives false instead of throwing.
        if (std::filesystem::is_directory(installed / "data", error)) {
            return installed;
        }
    }
    return SourceContentDirectory();
}

}  // namespace content
