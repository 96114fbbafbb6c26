/*
 * Loads and saves the six-byte preference record kept in a given folder, and maps a colour-scheme
 * number to a colour. LoadPreferences clears the note and wraps the unguarded loader so that no
 * exception leaves it. The loader checks the file's status and creates the file from the defaults
 * when it is missing. Otherwise it reads up to seven bytes and parses them only when there are
 * exactly six; a file of any other size is renamed to the backup name and replaced by the
 * defaults. SavePreferences goes through PreferenceBytes and WriteFileAtomically and turns any
 * exception into a returned text, and Preferences() holds the one in-memory record as a
 * function-local static.
 */
#include "planner/core/Preferences.h"

#include "planner/core/AtomicFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace km {

namespace fs = std::filesystem;

namespace {

    // Adds text to the caller's note on a new line after any earlier text; with a null note the
    // text is dropped.
    void AddNote(std::string* note, const std::string& text)
    {
        if (!note)
            return;
        if (!note->empty())
            *note += "\n";
        *note += text;
    }

    TPreferenceRecord LoadPreferencesUnguarded(const std::string& folder, std::string* note)
    {
        const std::string name = folder + kPreferenceFileName;
        const TPreferenceRecord defaults;

        std::error_code ec;
        const auto status = fs::status(name, ec);
        // The error_code overload does not throw, so a missing file shows up as not_found; the
        // defaults are then saved at once and any save failure becomes the note.
        if (status.type() == fs::file_type::not_found) {
            AddNote(note, SavePreferences(folder, defaults));
            return defaults;
        }

        // Exactly six bytes are the preferences; read one more to see any other size.
        std::array<std::uint8_t, 7> bytes {};
        // Only a regular file is opened; a folder or other file type leaves file null so the
        // branch below reports it.
        std::FILE* file = fs::is_regular_file(status) ? std::fopen(name.c_str(), "rb") : nullptr;
        if (!file) {
            // Unreadable (no permission, a folder of that name...): go on with the defaults.
            const std::string why = ec        ? ec.message()
                : fs::is_regular_file(status) ? std::strerror(errno)
                                              : std::string("not a plain file");
            AddNote(note, "Cannot read " + name + ": " + why);
            return defaults;
        }
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        const bool readError = std::ferror(file) != 0;
        // errno is taken before fclose, which may change it.
        const int err = errno;
        std::fclose(file);
        if (readError) {
            AddNote(note, "Cannot read " + name + ": " + std::strerror(err));
            return defaults;
        }

        // got is 6 only for a six-byte file, since a longer file fills all seven bytes; a
        // five-byte file gives 5 and goes to the backup path.
        if (got == kPreferenceFileSize)
            return ParsePreferenceBytes(std::span(bytes).first<kPreferenceFileSize>());

        // Any other size: set it aside under the backup name and start afresh.
        const std::string backup = folder + kPreferenceBackupName;
        // A failed remove is not reported: the rename's error_code overload clears ec on success,
        // so only a rename failure reaches the note.
        fs::remove(backup, ec);
        fs::rename(name, backup, ec);
        if (ec)
            AddNote(note, "Cannot rename " + name + " to " + backup + ": " + ec.message());
        // The defaults are written even when the rename failed.
        AddNote(note, SavePreferences(folder, defaults));
        return defaults;
    }

} // namespace

TPreferenceRecord& Preferences()
{
    static TPreferenceRecord preferences;
    return preferences;
}

TPreferenceRecord LoadPreferences(const std::string& folder, std::string* note)
{
    if (note)
        note->clear();
    try {
        return LoadPreferencesUnguarded(folder, note);
    } catch (const std::exception& e) {
        AddNote(note, std::string("Cannot read the preferences: ") + e.what());
        return TPreferenceRecord {};
    }
}

std::string SavePreferences(const std::string& folder, const TPreferenceRecord& preferences)
{
    try {
        const auto bytes = PreferenceBytes(preferences);
        return WriteFileAtomically(folder + kPreferenceFileName, bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        return std::string("Cannot write the preferences: ") + e.what();
    }
}

KRgb BgSchemeColor(std::uint8_t scheme, KRgb fallback, KRgb desktopColor)
{
    static constexpr KRgb kSchemes[] = {
        MakeRgb(0, 80, 112), // Denim
        MakeRgb(86, 119, 95), // Mint
        MakeRgb(84, 96, 101), // Slate
        MakeRgb(82, 46, 15), // Coffee
        MakeRgb(89, 115, 115), // Dusk
        MakeRgb(17, 82, 50), // Forest
        MakeRgb(135, 67, 103), // Plum
    };
    // For example, scheme 3 reads kSchemes[2]; any value from 8 to 255 gets the fallback.
    if (scheme == 0)
        return desktopColor;
    if (scheme <= 7)
        return kSchemes[scheme - 1];
    return fallback;
}

} // namespace km
