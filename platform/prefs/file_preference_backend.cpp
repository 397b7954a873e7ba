#include "platform/prefs/file_preference_backend.h"

#include <fcntl.h>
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

// Reads the whole file. Returns false with `err` set when it cannot; ENOENT when absent.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, int& err) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, std::size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            err = errno;
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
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
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without no-replace renames: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

FilePreferenceBackend::FilePreferenceBackend(std::filesystem::path file) : file_(std::move(file)) {}

std::string FilePreferenceBackend::Serialise(const PreferenceValues& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    // Texts typed by the player need not be valid UTF-8; write a replacement character rather
    // than fail the whole save.
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

PreferenceValues FilePreferenceBackend::LoadAll() {
    setAsidePending_ = false;
    std::string text;
    std::string problem;
    int err = 0;
    if (!ReadWholeFile(file_, text, err)) {
        if (err == ENOENT || err == ENOTDIR) return {};  // nothing stored yet
        problem = "could not be read (" + ErrnoText(err) + ")";
    } else {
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
        setAsidePending_ = true;
        Log::Warning("Preferences file " + file_.string() + " " + problem +
                     " and could not be moved aside (" + moved +
                     "); starting from defaults, it will be moved before the next save");
    }
    return {};
}

bool FilePreferenceBackend::SetAside(std::string& result) {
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

    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "could not create " + folder.string() + " (" + ec.message() + ")";
        return false;
    }

    std::string pattern = file_.string() + ".tmp-XXXXXX";
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "could not create a temporary file in " + folder.string() + " (" +
                ErrnoText(errno) + ")";
        return false;
    }
    const std::string data = Serialise(values);
    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempName.data());
        error =
            std::string("could not ") + step + " " + file_.string() + " (" + ErrnoText(err) + ")";
        return false;
    };
    if (!WriteAll(fd, data)) return fail("write", errno);
    if (::fsync(fd) != 0) return fail("sync", errno);
    int closed = ::close(fd);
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
        if (synced != 0 && syncErr != EINVAL) {
            error = "could not sync " + folder.string() + " (" + ErrnoText(syncErr) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace engine
