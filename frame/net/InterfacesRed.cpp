/*
 * Walks the list getifaddrs returns, where one interface can have several entries, to find an
 * address usable beyond this machine or to collect hardware addresses. Both functions give an
 * empty or false answer when the list cannot be read.
 */
#include "net/InterfacesRed.h"
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
bool Externa(const sockaddr *a)
{
    if (a->sa_family == AF_INET) {
        const quint32 ip = ntohl(reinterpret_cast<const sockaddr_in *>(a)->sin_addr.s_addr);
        return (ip >> 24) != 127 && (ip >> 16) != 0xA9FE; // 127/8, 169.254/16
    }
    if (a->sa_family == AF_INET6) {
        const in6_addr &ip = reinterpret_cast<const sockaddr_in6 *>(a)->sin6_addr;
        return !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_LINKLOCAL(&ip);
    }
    return false;
}
}

bool InterfacesRed::HayDireccionExterna()
{
    ifaddrs *todas = nullptr;
    if (getifaddrs(&todas) != 0) return false;
    bool hay = false;
    for (const ifaddrs *i = todas; i && !hay; i = i->ifa_next) {
        const unsigned activa = IFF_UP | IFF_RUNNING;
        // An entry may have no address, so that is tested first.
        hay = i->ifa_addr && (i->ifa_flags & activa) == activa && !(i->ifa_flags & IFF_LOOPBACK) && Externa(i->ifa_addr);
    }
    freeifaddrs(todas);
    return hay;
}

QStringList InterfacesRed::DireccionesFisicas()
{
    QStringList lista;
    ifaddrs *todas = nullptr;
    if (getifaddrs(&todas) != 0) return lista;
    for (const ifaddrs *i = todas; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const auto *ll = reinterpret_cast<const sockaddr_ll *>(i->ifa_addr);
        // Some interfaces, tunnels for one, have no hardware address.
        if (ll->sll_halen == 0) continue;
        QStringList bytes;
        // A byte of 10 gives 0A.
        for (int b = 0; b < ll->sll_halen; ++b) bytes << QStringLiteral("%1").arg(ll->sll_addr[b], 2, 16, QLatin1Char('0')).toUpper();
        const QString mac = bytes.join(u':');
        if (!lista.contains(mac)) lista << mac;
    }
    freeifaddrs(todas);
    return lista;
}
