// Readies a fresh machine to serve: the folders the server keeps its files in (owner-only), the two
// signature texts shared with the game (made up when none are set, and written to the settings file
// the ...
#include "server/app/ServerInit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "server/app/IsoTime.h"
#include "server/app/ServerFolders.h"
#include "server/crypto/Digest.h"
#include "server/store/Database.h"

namespace skyrift::server {

namespace {

bool endsWithNewline(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return true;
    char last = '\n';
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last == '\n';
}

// O_APPEND keeps the settings already in the file. The 0600 given to open() applies only when the
// file is created, hence the separate fchmod for one that exists.
bool appendPrivately(const std::string& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // A file that held the texts before may have been left readable by others.
    bool written = ::fchmod(fd, 0600) == 0;
    const std::string whole = (endsWithNewline(fd) ? "" : "\n") + text;
    // Nothing is written if the mode could not be set, so the texts do not land in a file others
    // may read. A short write counts as failure.
    written = written && ::write(fd, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
    // fsync stands first in the condition so that it runs whatever happened before; success is
    // reported only once the data is flushed.
    written = ::fsync(fd) == 0 && written;
    if (!written) error = std::strerror(errno);
    ::close(fd);
    return written;
}

std::string databaseForHumans(const std::string& database) {
    // A PostgreSQL address may carry a password: name the kind only.
    return database.rfind("sqlite:", 0) == 0 ? database : "the PostgreSQL database";
}

} // namespace

// Only an empty text is made up; one of the wrong length is left for ServerOptions::problem() to
// refuse. `options` is changed before the file is written, so after false it may hold texts that
// the file lacks.
bool ServerInit::provideSignatureTexts(ServerOptions& options, const std::string& settingsPath,
                                       const Say& say) {
    std::string lines;
    if (options.signaturePrefix.empty()) {
        // Six random bytes give 12 hex digits, cut here to 11 and kept whole for the suffix. A
        // length above 12 would need more bytes, as substr() cannot lengthen the text.
        options.signaturePrefix = Digest::randomHex(6).substr(0, ServerOptions::PREFIX_LENGTH);
        lines += "SIGNATURE_PREFIX=" + options.signaturePrefix + "\n";
    }
    if (options.signatureSuffix.empty()) {
        options.signatureSuffix = Digest::randomHex(6).substr(0, ServerOptions::SUFFIX_LENGTH);
        lines += "SIGNATURE_SUFFIX=" + options.signatureSuffix + "\n";
    }
    if (lines.empty()) {
        say("the signature texts are set (settings file " + settingsPath + " or the environment)");
        return true;
    }
    std::string error;
    const std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
    // The leading '#' makes SettingsFile skip this line. Its parser lets a later line for the same
    // key win, so the appended texts override an empty entry further up.
    const std::string comment = "# request-signature texts made up by skyrift-server on " +
                                IsoTime::utc(std::time(nullptr)) + "; the game reads them from here too\n";
    // The folder must exist before the file can be created in it; if that fails, the append is not
    // tried and `error` holds the folder's reason.
    if (!ServerFolders::makePrivate(folder.string(), error) ||
        !appendPrivately(settingsPath, comment + lines, error)) {
        say("cannot write the signature texts to " + settingsPath + ": " + error);
        return false;
    }
    say("made up the signature texts and wrote them to " + settingsPath + " (readable by you alone)");
    return true;
}

// Stops at the first step that fails, leaving what earlier steps wrote in place. A repeat with the
// texts already in `options` makes up no new ones.
bool ServerInit::run(ServerOptions& options, const std::string& settingsPath, const Say& say) {
    if (!provideSignatureTexts(options, settingsPath, say)) return false;
    std::string error;
    if (!ServerFolders::prepareDatabaseFolder(options.database, error)) {
        say("cannot make the database's folder: " + error);
        return false;
    }
    // Opened only to prove that it works and to ready the schema; the returned handle is a
    // temporary, released at the end of this condition.
    if (!Database::open(options.database, 1)) {
        say("cannot open " + databaseForHumans(options.database));
        return false;
    }
    say("database ready: " + databaseForHumans(options.database));
    return true;
}

} // namespace skyrift::server
