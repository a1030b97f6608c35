#pragma once
// The CDDB client as the loopback tests use it: the loopback server as its
// host, an address, a fixed client name and version, short network times.

#include "LoopbackCddbServer.h"

#include "discinfo/uFREEDB.h"

inline void configureCddbClient(discinfo::uFREEDB &client, const testsupport::LoopbackCddbServer &server)
{
    client.setCDDBServer(server.host());
    client.setEmailAddress(QStringLiteral("jean@example.org"));
    client.setAppName(QStringLiteral("Ambrelo"));
    client.setAppVersion(QStringLiteral("1.2.3"));
    client.setNetworkTimes(1500, 500, 10);
}
