/*
 * Collects the generated files in memory and then puts them into the output folder so that a
 * half-written set is not taken for a finished one. BeginAssetFolder withdraws the stamp and
 * proves the folder writable; WriteAssetFolder writes everything to a staging folder, swaps the
 * top-level entries in by rename and writes the stamp last. The stamp is therefore present only
 * after the steps before it have succeeded.
 */
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/assets/assets.h"

namespace fs = std::filesystem;

// An empty buffer marks the whole set as failed but is still stored; nothing here sets ok back to
// true. Adding a path again replaces its bytes.
void AssetFiles::Add(const std::string& path, std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) ok = false;
    files[path] = std::move(bytes);
}

void AssetFiles::AddClip(const std::string& path, const ClipFileData& clip) { Add(path, EncodeClipFile(clip)); }

namespace {

constexpr const char* kStaging = ".qfassets-staging";
constexpr const char* kRetired = ".qfassets-retired";

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::error_code& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The flush stands first so that it runs even after a short write; buffered data may fail to
    // reach the disk only here or at the close.
    written = std::fflush(file) == 0 && written;
    if (std::fclose(file) != 0) written = false;
    if (!written) error = std::error_code(errno ? errno : EIO, std::generic_category());
    return written;
}

std::string Describe(const fs::path& path, const std::error_code& error) {
    return path.string() + ": " + error.message();
}

}  // namespace

bool BeginAssetFolder(const std::string& outDir, std::string& error) {
    std::error_code ec;
    const fs::path root(outDir), stamp = root / kAssetStampName;
    fs::create_directories(root, ec);
    if (!ec) fs::remove(stamp, ec);
    // A probe file shows that the folder takes new entries.
    const fs::path probe = root / kStaging;
    // A leftover folder must go first: create_directory reports no error when the directory
    // already exists, so the probe would prove nothing.
    if (!ec) fs::remove_all(probe, ec);
    if (!ec) fs::create_directory(probe, ec);
    if (!ec) fs::remove(probe, ec);
    if (ec) error = Describe(root, ec);
    return !ec;
}

bool WriteAssetFolder(const std::string& outDir, const AssetFiles& assets, std::string& error) {
    std::error_code ec;
    const fs::path root(outDir);
    const fs::path staging = root / kStaging, retired = root / kRetired, stamp = root / kAssetStampName;
    // Removes the staging folder but leaves the retired one, so entries moved aside before a
    // failed swap stay there until the next run clears it.
    auto fail = [&](const fs::path& where) {
        error = Describe(where, ec);
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return false;
    };
    fs::create_directories(root, ec);
    if (ec) return fail(root);
    // Whatever happens from here on, the folder no longer claims to be complete.
    fs::remove(stamp, ec);
    if (ec) return fail(stamp);
    fs::remove_all(staging, ec);
    if (ec) return fail(staging);
    fs::remove_all(retired, ec);
    if (ec) return fail(retired);

    // Every file is written in full beside the targets before any target changes.
    std::vector<fs::path> tops;
    for (const auto& [name, bytes] : assets.files) {
        const fs::path target = staging / name;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail(target.parent_path());
        if (!WriteFile(target, bytes, ec)) return fail(target);
        const fs::path top = *fs::path(name).begin();
        // Looks only at the last entry, so it relies on names with the same first component being
        // adjacent. "clp/1.clp" and "clp/2.clp" yield one "clp".
        if (tops.empty() || tops.back() != top) tops.push_back(top);
    }
    // Each top-level entry (clp/, wav/, the configuration) is swapped in by
    // rename; what it replaces is moved aside first and removed after.
    fs::create_directories(retired, ec);
    if (ec) return fail(retired);
    for (const fs::path& top : tops) {
        if (fs::exists(root / top, ec)) {
            // A rename cannot replace a directory that has files in it, hence the move aside. The
            // entry is exchanged whole, so old files absent from the new set disappear with it.
            fs::rename(root / top, retired / top, ec);
            if (ec) return fail(root / top);
        }
        fs::rename(staging / top, root / top, ec);
        if (ec) return fail(root / top);
    }
    fs::remove_all(retired, ec);
    if (ec) return fail(retired);
    fs::remove_all(staging, ec);
    if (ec) return fail(staging);
    std::string count = std::to_string(assets.files.size()) + " files\n";
    if (!WriteFile(stamp, std::vector<std::uint8_t>(count.begin(), count.end()), ec)) return fail(stamp);
    return true;
}
