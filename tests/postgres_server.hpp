/*
 * Runs a real database server through shell commands and hands out connection URLs to it. The
 * constructor finds the programs, makes the data folder, initialises it and tries ports; the first
 * step to fail leaves its reason in why_ and port_ at 0, which up() reports. newDatabase() needs a
 * running server, while stop() and start() let a test take it down and bring it back on the same
 * data. The destructor stops the server before deleting its folder.
 */
#pragma once
// A throwaway PostgreSQL server for the board's tests: initdb and pg_ctl
// from Debian's postgresql package in a temporary folder, on a free loopback
// port; as root (CI) through `runuser -u postgres`, since initdb refuses
// root. When it cannot start, why() says so and the tests skip.

#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace board_test {

class PostgresServer {
public:
    PostgresServer() {
        namespace fs = std::filesystem;
        std::error_code ec;
        // With the error code given, a missing folder yields an empty loop instead of an
        // exception, so bin_ stays empty and the constructor gives up just below.
        for (const auto& dir : fs::directory_iterator("/usr/lib/postgresql", ec))
            if (fs::exists(dir.path() / "bin" / "pg_ctl")) bin_ = (dir.path() / "bin").string();
        if (bin_.empty()) {
            why_ = "PostgreSQL's server programs are not installed (Debian's postgresql package)";
            return;
        }
        dir_ = fs::temp_directory_path() / ("zorvel-pg-" + std::to_string(::getpid()));
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_ / "data");
        asRoot_ = ::geteuid() == 0;
        // The whole folder changes hands, not just data, because the server also puts its socket
        // and server.log there.
        if (asRoot_ && std::system(("chown -R postgres " + quoted(dir_.string()) + " 2>/dev/null").c_str()) != 0) {
            why_ = "cannot hand the data folder to the postgres user";
            return;
        }
        if (!run(quoted(bin_ + "/initdb") + " -D " + quoted(data()) + " -A trust -U zorvel")) {
            why_ = "initdb failed (see " + (dir_ / "initdb.log").string() + ")";
            return;
        }
        // freePort() lets go of the port before the server binds it, so another process can take
        // it in between; a new port is tried up to three times.
        for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) {
            const int port = freePort();
            if (port > 0 && start(port)) port_ = port;
        }
        if (port_ == 0) why_ = "pg_ctl could not start a server on a free loopback port";
    }
    ~PostgresServer() {
        if (port_) stop();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    bool up() const { return port_ != 0; }
    const std::string& why() const { return why_; }
    std::string url(const std::string& db = "postgres") const {
        return "postgresql://zorvel@127.0.0.1:" + std::to_string(port_) + "/" + db + "?connect_timeout=2";
    }

    // A fresh database; its URL, or "" when it cannot be made.
    std::string newDatabase() {
        // The counter moves on even when creation fails, so a name is not tried twice: board_1,
        // then board_2.
        const std::string name = "board_" + std::to_string(++databases_);
        PGconn* c = PQconnectdb(url().c_str());
        bool ok = PQstatus(c) == CONNECTION_OK;
        if (ok) {
            PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        // libpq wants PQfinish even after a failed connection, or the connection object leaks.
        PQfinish(c);
        return ok ? url(name) : "";
    }

    // port_ keeps its value here, so start() reuses the port and URLs given out earlier work
    // again; up() stays true meanwhile.
    bool stop() { return run(quoted(bin_ + "/pg_ctl") + " -D " + quoted(data()) + " -m fast -w stop"); }
    bool start() { return start(port_); }

    // The one server of this test process, started at its first use.
    static PostgresServer& shared() {
        static PostgresServer server;
        return server;
    }

private:
    static std::string quoted(const std::string& s) { return "'" + s + "'"; }
    std::string data() const { return (dir_ / "data").string(); }

    // The -o text is quoted as one argument for pg_ctl to pass on to the server. With -w the
    // command waits for startup, so true means the server is ready.
    bool start(int port) {
        return run(quoted(bin_ + "/pg_ctl") + " -D " + quoted(data()) + " -o " +
                   quoted("-p " + std::to_string(port) + " -k " + dir_.string() + " -c listen_addresses=127.0.0.1") + " -l " +
                   quoted((dir_ / "server.log").string()) + " -w start");
    }

    bool run(const std::string& command) {
        const std::string log = quoted((dir_ / "initdb.log").string());
        // The redirection belongs to the calling user's shell, outside runuser. Output of pg_ctl
        // lands in initdb.log too.
        const std::string line = (asRoot_ ? "runuser -u postgres -- " : "") + command + " >>" + log + " 2>&1";
        return std::system(line.c_str()) == 0;
    }

    static int freePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        // Port 0 in the zeroed address asks the kernel for a free port, which getsockname then
        // reads back; 0 is returned on failure.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(fd);
        return port;
    }

    std::string bin_, why_;
    std::filesystem::path dir_;
    bool asRoot_ = false;
    int port_ = 0;
    int databases_ = 0;
};

}  // namespace board_test
