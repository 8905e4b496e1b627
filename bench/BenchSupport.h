#pragma once
// Shared pieces of the program's benchmarks: hotel databases of a given size, child
// processes that run one measurement each, peak memory and time.

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline void Exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string m = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(m + "\n" + sql.substr(0, 200));
    }
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// The seed's schema with no rows, in folder/hotel.db, with ads.ini and a hotel folder.
inline sqlite3* MakeEmptyHotel(const std::string& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "/hotel.db").c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the bench database");
    Exec(db, ReadText(KELVANE_SOURCE_DIR "/tools/seed.sql"));
    Exec(db, "DELETE FROM Artikel; DELETE FROM konto; DELETE FROM Legende; DELETE FROM stkliste;"
             "DELETE FROM quickartikel; DELETE FROM z_resarr;");
    std::filesystem::create_directories(folder + "/hotel");
    Exec(db, "UPDATE Mandant SET HotelVerzeichnis = '" + folder + "/hotel'");
    std::ofstream(folder + "/ads.ini") << "[Databases]\nHotel=hotel.db\n";
    return db;
}

inline long PeakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

inline double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times `repeats` steps after one warm-up step and prints the mean time of one.
inline void Measure(const char* name, int repeats, const std::function<void(int)>& step)
{
    step(0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        step(i);
    const double ms = MillisecondsSince(start) / repeats;
    std::printf("%-50s %9.3f ms  (%.0f per second)\n", name, ms, ms > 0 ? 1000.0 / ms : 0.0);
}

// Runs this program again with the arguments in `folder` and returns what the child printed
// on its standard output (one measurement). The child's windows go to Qt's platform of that
// name ("xcb": the X server that DISPLAY names).
inline std::string RunChild(const std::vector<std::string>& args, const std::string& folder,
                            const char* platform = "offscreen")
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int pipefd[2];
    if (pipe(pipefd) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        close(pipefd[0]);
        if (chdir(folder.c_str()) != 0)
            _exit(2);
        setenv("QT_QPA_PLATFORM", platform, 1);
        const std::string runtime = folder + "/.runtime";
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
        std::vector<char*> argv{const_cast<char*>(self.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        _exit(127);
    }
    close(pipefd[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a measuring child failed: " + out);
    return out;
}

}  // namespace bench
