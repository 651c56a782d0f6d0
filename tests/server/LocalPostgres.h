// LocalPostgres: a throw-away PostgreSQL cluster for the server's tests, made
// with Debian's binaries (/usr/lib/postgresql/<version>/bin) in a temporary
// folder and reached through a Unix socket in that folder only (no TCP port).
// PostgreSQL refuses to run as root, so under root (as in CI) initdb and
// postgres run as the unprivileged user "nobody".
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace skyrift::test {

class LocalPostgres {
public:
    // The cluster of this test process, started on first use and stopped at
    // exit; null when it cannot run (see whyUnavailable).
    static LocalPostgres* shared();
    static std::string whyUnavailable();

    // A new empty database in the cluster, as a postgresql:// address; empty on failure.
    std::string freshDatabase();
    ~LocalPostgres();

private:
    LocalPostgres() = default;
    bool start();
    bool runAsOwner(const std::string& program, const std::vector<std::string>& args, bool wait);
    std::string urlFor(const std::string& database) const;

    std::string binaries;
    std::string folder;
    pid_t postmaster = -1;
    uid_t ownerUid = 0;
    gid_t ownerGid = 0;
    int databases = 0;
};

} // namespace skyrift::test
