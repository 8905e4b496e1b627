#pragma once
// A PostgreSQL server for the tests: the cluster that KELVANE_PG_CLUSTER names (the folder
// tools/pg-cluster.sh made; tools/test.sh starts one for the whole run), else a cluster of
// this process's own, started through that script on first use and stopped when the
// process ends. Tests that need the server fail when there is none, unless KELVANE_PG_SKIP=1
// says to skip them.

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <vector>

namespace pgtest {

struct Server {
    std::string Folder;    // holds the socket, `port` and `pgpass`
    int Port = 0;
    std::string PassFile;  // PostgreSQL's password file with the role's line
    std::string User = "kelvane";
    std::string Password;  // the role's, for tests that type it
};

// The server, or nullptr with the reason. While it is there, PGPASSFILE names its password
// file (so the tool's connections log in as another program's would) and PGPASSWORD is unset.
const Server* TestServer(std::string* why = nullptr);

// Whether KELVANE_PG_SKIP=1 allows skipping the PostgreSQL cases.
bool SkipAllowed();

// A libpq connection string for the server: the role over TCP, or the superuser through the
// socket.
std::string RoleConninfo(const std::string& database);
std::string AdminConninfo(const std::string& database = "postgres");

// A fresh database on the server (owner: the role), dropped with the object.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    const std::string& Name() const { return FName; }
    // postgresql://127.0.0.1:<port>/<name>?user=kelvane
    std::string Uri() const;
    // As the tool's messages name it.
    std::string Description() const;

private:
    std::string FName;
};

// Runs statements through a connection of its own (the superuser's); throws on failure.
void AdminExec(const std::string& sql, const std::string& database = "postgres");

}  // namespace pgtest

// In a test that needs the server: fails (or, with KELVANE_PG_SKIP=1, skips) when none is there.
#define KELVANE_REQUIRE_PG()                                                      \
    do {                                                                          \
        std::string pgWhy_;                                                       \
        if (!::pgtest::TestServer(&pgWhy_)) {                                     \
            if (::pgtest::SkipAllowed())                                          \
                GTEST_SKIP() << "no PostgreSQL server (KELVANE_PG_SKIP=1): " << pgWhy_; \
            FAIL() << "no PostgreSQL server for the tests: " << pgWhy_;           \
        }                                                                         \
    } while (0)
