/*
 * Keeps the preferences as one JSON object in a file. LoadAll limits size and nesting before
 * parsing, and SetAside renames a file it cannot use to a numbered name instead of letting it be
 * overwritten. If that rename fails, setAsidePending_ makes SaveAll try again before it writes. A
 * path that is not a regular file sets refused_, which blocks saving until the next LoadAll.
 * SaveAll writes a temporary file, syncs it and renames it over the old one, so a reader finds
 * either the old content or the new.
 */
#include "platform/prefs/file_preference_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {

// More set-aside files than this means something is badly wrong; stop looking for a free name.
constexpr int kMaxSetAsideNumber = 100000;

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// Opens and reads the file, at most `limit` + 1 bytes. Never blocks on a pipe or a device:
// those are refused (`notRegular`) before anything is read. Returns false with `err` set when
// the file cannot be read; ENOENT when absent.
bool ReadFileUpTo(const std::filesystem::path& file, std::size_t limit, std::string& out, int& err,
                  bool& notRegular) {
    notRegular = false;
    // O_NONBLOCK keeps open from waiting for a pipe's writer, and O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file tested is the file read, even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = errno;
        notRegular = true;
        ::close(fd);
        return false;
    }
    char buffer[8192];
    // Reads until the text is past the limit, not just at it, so the caller can tell a file of
    // exactly `limit` bytes from a larger one. The last read may overshoot by up to a buffer.
    while (out.size() <= limit) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, std::size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // Saved before close, which may change errno.
            err = errno;
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// True when arrays and objects in `text` nest deeper than `limit` (brackets inside strings do
// not count). A linear scan, so that no deep file ever reaches a recursive reader or writer.
bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[" passes and the third bracket returns true. Unbalanced
            // brackets are left for the parser to reject.
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Gives a phrase that follows the file name, or "it", in the messages.
std::string KindOf(const std::filesystem::file_status& status) {
    switch (status.type()) {
        case std::filesystem::file_type::directory:
            return "is a folder";
        case std::filesystem::file_type::fifo:
            return "is a pipe";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "is a device";
        case std::filesystem::file_type::socket:
            return "is a socket";
        default:
            return "is not a regular file";
    }
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data, so the loop goes on from `done`. On false, errno
        // still belongs to the failed write.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Moves `from` to `to` unless `to` exists. Returns 0, or the errno of the failure.
int MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The kernel checks for the target and renames in one operation, so a file that appears in
    // between is not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without no-replace renames: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

FilePreferenceBackend::FilePreferenceBackend(std::filesystem::path file) : file_(std::move(file)) {}

// An empty result means the path may be used. A missing file passes because the first save creates
// it, and a failed status passes so that opening the file reports the real error.
std::string FilePreferenceBackend::CheckPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular)
        return {};
    return KindOf(status);
}

void FilePreferenceBackend::RemoveLeftoverTemporaries() const {
    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    // Must match the temporary name pattern in SaveAll.
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code kindError;
        // is_regular_file follows links, so links are excluded separately.
        if (!it->is_regular_file(kindError) || it->is_symlink(kindError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError))
            Log::Info("Preferences: removed " + it->path().string() +
                      " left by an unfinished save");
    }
}

std::string FilePreferenceBackend::Serialise(const PreferenceValues& values) {
    // Starting from an explicit object makes empty preferences "{}" instead of "null", which
    // LoadAll would reject.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    // Texts typed by the player need not be valid UTF-8; write a replacement character rather
    // than fail the whole save.
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

PreferenceValues FilePreferenceBackend::LoadAll() {
    setAsidePending_ = false;
    refused_.clear();
    RemoveLeftoverTemporaries();
    std::string text;
    std::string problem;
    int err = 0;
    bool notRegular = false;
    if (!ReadFileUpTo(file_, kMaxBytes, text, err, notRegular)) {
        if (notRegular) {
            refused_ = CheckPath(file_);
            // CheckPath looks at the path again and may find nothing wrong by now. refused_ must
            // not stay empty, or saving would not be blocked.
            if (refused_.empty()) refused_ = "is not a regular file";
            Log::Error("Preferences file " + file_.string() + " " + refused_ +
                       "; it is left alone and nothing is stored");
            return {};
        }
        if (err == ENOENT || err == ENOTDIR) return {};  // nothing stored yet
        problem = "could not be read (" + ErrnoText(err) + ")";
    } else if (text.size() > kMaxBytes) {
        problem = "is larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
    } else if (NestsDeeperThan(text, kMaxDepth)) {
        problem = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
    } else {
        // The last argument turns exceptions off; a syntax error gives a discarded value instead.
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            problem = "is not valid JSON";
        } else if (!parsed.is_object()) {
            problem = "does not hold a JSON object";
        } else {
            PreferenceValues values;
            for (auto& [key, value] : parsed.items()) values.emplace(key, std::move(value));
            return values;
        }
    }

    std::string moved;
    if (SetAside(moved)) {
        Log::Warning("Preferences file " + file_.string() + " " + problem + "; moved to " + moved +
                     ", starting from defaults");
    } else {
        // The bad file is still in place, and SaveAll will not write until it has been moved.
        setAsidePending_ = true;
        Log::Warning("Preferences file " + file_.string() + " " + problem +
                     " and could not be moved aside (" + moved +
                     "); starting from defaults, it will be moved before the next save");
    }
    return {};
}

// On success `result` is the new path, or a note that the file was gone; on failure it is the
// reason.
bool FilePreferenceBackend::SetAside(std::string& result) {
    // Only ever a regular file, the one this program read as its preference file.
    std::string kind = CheckPath(file_);
    if (!kind.empty()) {
        result = "it " + kind;
        return false;
    }
    // Tries .corrupt-1, then .corrupt-2 and so on; only a taken name (EEXIST) leads to the next
    // number, so earlier copies are kept.
    for (int n = 1; n <= kMaxSetAsideNumber; ++n) {
        std::filesystem::path target = file_;
        target += ".corrupt-" + std::to_string(n);
        int err = MoveNoReplace(file_, target);
        if (err == 0) {
            result = target.string();
            return true;
        }
        if (err == ENOENT) {
            // The bad file is already gone: nothing left to protect.
            result = "already gone";
            return true;
        }
        if (err != EEXIST) {
            result = ErrnoText(err);
            return false;
        }
    }
    result = "no free name";
    return false;
}

bool FilePreferenceBackend::SaveAll(const PreferenceValues& values, std::string& error) {
    if (refused_.empty()) refused_ = CheckPath(file_);  // replaced since loading
    if (!refused_.empty()) {
        error = file_.string() + " " + refused_ + ", not a preference file";
        return false;
    }
    if (setAsidePending_) {
        std::string moved;
        if (!SetAside(moved)) {
            error = "the unreadable file " + file_.string() + " could not be moved aside (" +
                    moved + ")";
            return false;
        }
        setAsidePending_ = false;
        Log::Warning("Preferences file " + file_.string() + " moved to " + moved);
    }

    const std::string data = Serialise(values);
    // The same limit as in LoadAll, so a file written here is not refused for its size later.
    if (data.size() > kMaxBytes) {
        error = "the preferences would take " + std::to_string(data.size()) + " bytes, over the " +
                std::to_string(kMaxBytes / 1024) + " KiB a file may hold";
        return false;
    }

    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "could not create " + folder.string() + " (" + ec.message() + ")";
        return false;
    }

    // In the same folder as the target, because rename cannot cross file systems.
    std::string pattern = file_.string() + ".tmp-XXXXXX";
    // mkostemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "could not create a temporary file in " + folder.string() + " (" +
                ErrnoText(errno) + ")";
        return false;
    }
    // `err` is passed by value, read before close and unlink can change errno.
    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempName.data());
        error =
            std::string("could not ") + step + " " + file_.string() + " (" + ErrnoText(err) + ")";
        return false;
    };
    if (!WriteAll(fd, data)) return fail("write", errno);
    // Syncing before the rename matters: after a crash the file's name could otherwise point to
    // content that never reached the disk.
    if (::fsync(fd) != 0) return fail("sync", errno);
    int closed = ::close(fd);
    // Keeps `fail` from closing the descriptor a second time. close can still report a late write
    // error, hence the check below.
    fd = -1;
    if (closed != 0) return fail("write", errno);
    if (::rename(tempName.data(), file_.c_str()) != 0) return fail("replace", errno);

    // Make the rename itself durable. Some file systems cannot sync a folder (EINVAL): the
    // file content is safe regardless.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        int synced = ::fsync(dirFd);
        int syncErr = errno;
        ::close(dirFd);
        // An error here is reported although the new content already stands under the file's name.
        if (synced != 0 && syncErr != EINVAL) {
            error = "could not sync " + folder.string() + " (" + ErrnoText(syncErr) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace engine
