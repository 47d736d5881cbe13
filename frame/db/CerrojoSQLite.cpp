#include "db/CerrojoSQLite.h"
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Where SQLite's unix locking puts its marks: the shared range of the
// database file (a connection closing needs its write lock before deleting
// the log) and the byte of the -shm file that only the first opener gets
// to write-lock.
constexpr off_t InicioCompartido = 0x40000002;
constexpr off_t LargoCompartido = 510;
constexpr off_t ByteMemoria = 128;

int Bloquear(const QString &archivo, off_t inicio, off_t largo)
{
    const int fd = ::open(QFile::encodeName(archivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = inicio;
    l.l_len = largo;
    l.l_pid = 0;
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}

bool TCerrojoSQLite::Tomar(const QString &archivo)
{
    Soltar();
    m_base = Bloquear(archivo, InicioCompartido, LargoCompartido);
    if (m_base < 0) return false;
    // A database not in WAL mode has no -shm file: the first range is enough.
    if (QFile::exists(archivo + QStringLiteral("-shm"))) {
        m_memoria = Bloquear(archivo + QStringLiteral("-shm"), ByteMemoria, 1);
        if (m_memoria < 0) {
            Soltar();
            return false;
        }
    }
    return true;
}

void TCerrojoSQLite::Soltar()
{
    for (int *fd : {&m_base, &m_memoria})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}
