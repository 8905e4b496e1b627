/*
 * Finds or starts one PostgreSQL cluster per process and hands out connection strings and
 * throwaway databases on it. The first TestServer call does the work: it reads the port and
 * password from the cluster's folder, sets the libpq environment and tries a connection. The
 * outcome, good or bad, is kept for later calls, and the other functions build on it.
 */
#include "PgTesting.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace pgtest {
namespace {
// Gives the first line without its newline, or an empty string when the file can't be read.
std::string ReadLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string GOwnFolder;  // a cluster this process started

void StopOwnCluster()
{
    // Empty unless this process started a cluster, so one named by the environment is never
    // stopped here.
    if (GOwnFolder.empty())
        return;
    const std::string command = "'" KELVANE_SOURCE_DIR "/tools/pg-cluster.sh' stop '" + GOwnFolder + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not stop the test cluster in %s\n", GOwnFolder.c_str());
    GOwnFolder.clear();
}

// Starts a cluster for this process; returns its folder, or empty with the reason.
std::string StartOwnCluster(std::string& why)
{
    // In /tmp: the server's user must reach it, and the socket's path must stay short.
    std::string folder = "/tmp/kelvane-pg-XXXXXX";
    // Replaces the X's in place, so from here on the string holds the real folder name.
    if (!mkdtemp(folder.data())) {
        why = "mkdtemp failed";
        return {};
    }
    // Kept beside the folder and read before it is removed, so that a failure can report the
    // script's output.
    const std::string log = folder + ".log";
    const std::string command = "'" KELVANE_SOURCE_DIR "/tools/pg-cluster.sh' start '" + folder + "' " +
                                std::to_string(getpid()) + " >'" + log + "' 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream out;
    out << in.rdbuf();
    std::filesystem::remove(log);
    if (rc != 0) {
        why = "tools/pg-cluster.sh start failed: " + out.str();
        std::filesystem::remove_all(folder);
        return {};
    }
    GOwnFolder = folder;
    std::atexit(StopOwnCluster);
    return folder;
}

std::unique_ptr<Server> FindServer(std::string& why)
{
    std::string folder;
    // A variable that is set but empty counts as not set.
    if (const char* given = std::getenv("KELVANE_PG_CLUSTER"); given && *given)
        folder = given;
    else
        folder = StartOwnCluster(why);
    if (folder.empty())
        return nullptr;
    auto server = std::make_unique<Server>();
    server->Folder = folder;
    server->PassFile = folder + "/pgpass";
    // A missing or unreadable port file gives 0, which the check below rejects.
    server->Port = std::atoi(ReadLine(folder + "/port").c_str());
    const std::string line = ReadLine(server->PassFile);
    // The password is the last field of a password file line: "h:1:d:u:pw" gives "pw". It must not
    // contain a colon itself.
    const size_t last = line.rfind(':');
    if (server->Port <= 0 || last == std::string::npos) {
        why = "no port or password file in " + folder;
        return nullptr;
    }
    server->Password = line.substr(last + 1);
    setenv("PGPASSFILE", server->PassFile.c_str(), 1);
    // libpq prefers PGPASSWORD to the password file, so a value left in the environment would win.
    unsetenv("PGPASSWORD");

    PGconn* c = PQconnectdb(("host='" + folder + "' port=" + std::to_string(server->Port) +
                             " user=postgres dbname=postgres")
                                .c_str());
    const bool ok = PQstatus(c) == CONNECTION_OK;
    // The message belongs to the connection and must be copied before PQfinish, which is needed
    // after a failed connect too.
    if (!ok)
        why = std::string("cannot connect to the test server: ") + PQerrorMessage(c);
    PQfinish(c);
    return ok ? std::move(server) : nullptr;
}
}  // namespace

const Server* TestServer(std::string* why)
{
    static std::string reason;
    // Initialised once, so a failed start isn't tried again and each later call reports the same
    // reason.
    static const std::unique_ptr<Server> server = FindServer(reason);
    if (!server && why)
        *why = reason;
    return server.get();
}

bool SkipAllowed()
{
    const char* skip = std::getenv("KELVANE_PG_SKIP");
    return skip && std::string(skip) == "1";
}

// Needs a server: call it only after TestServer has returned one. The same holds for AdminConninfo
// and Database.
std::string RoleConninfo(const std::string& database)
{
    const Server* s = TestServer();
    return "host=127.0.0.1 port=" + std::to_string(s->Port) + " user=" + s->User + " dbname='" + database +
           "' passfile='" + s->PassFile + "'";
}

std::string AdminConninfo(const std::string& database)
{
    const Server* s = TestServer();
    // A host that begins with a slash is taken by libpq as the socket's directory.
    return "host='" + s->Folder + "' port=" + std::to_string(s->Port) + " user=postgres dbname='" + database + "'";
}

void AdminExec(const std::string& sql, const std::string& database)
{
    PGconn* c = PQconnectdb(AdminConninfo(database).c_str());
    // On a failed connection this gives a null result, whose status reads as a fatal error, so one
    // check covers both failures.
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const std::string message = PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!ok)
        throw std::runtime_error(message + "\n" + sql);
}

Database::Database()
{
    static std::atomic<int> counter{0};
    // Process id plus counter, such as kelvane_4242_1, keeps names apart between test processes
    // that share a cluster.
    FName = "kelvane_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    // template0 accepts an encoding and locale that differ from the cluster's own.
    AdminExec("CREATE DATABASE " + FName +
              " OWNER kelvane TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
}

Database::~Database()
{
    // An exception leaving a destructor would end the process, so a failed drop is only printed.
    // FORCE disconnects sessions a test left open.
    try {
        AdminExec("DROP DATABASE IF EXISTS " + FName + " WITH (FORCE)");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

std::string Database::Uri() const
{
    // Carries no password; libpq finds it through PGPASSFILE.
    return "postgresql://127.0.0.1:" + std::to_string(TestServer()->Port) + "/" + FName + "?user=kelvane";
}

std::string Database::Description() const
{
    return "PostgreSQL database '" + FName + "' on 127.0.0.1:" + std::to_string(TestServer()->Port);
}

}  // namespace pgtest
