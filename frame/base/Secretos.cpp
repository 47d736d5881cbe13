/*
 * Encrypts and decrypts short texts with libsodium's secretbox, a secret-key cipher that also
 * detects altered data. Cifrar and Descifrar both take the installation key from ClaveInstalacion,
 * which makes it on first use. The prefix tells the stored forms apart, so Descifrar hands back
 * plain values untouched.
 */
#include "base/Secretos.h"
#include "base/Error.h"
#include "base/Rutas.h"
#include "base/ArchivoPrivado.h"
#include <QFile>
#include <QSaveFile>
#include <sodium.h>

namespace {
QByteArray ClaveInstalacion()
{
    if (sodium_init() < 0) throw EZupel(QStringLiteral("No se pudo iniciar la biblioteca criptográfica."));
    const QString ruta = Secretos::ArchivoClave();
    QFile f(ruta);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray clave = QByteArray::fromBase64(f.readAll().trimmed());
        if (clave.size() == crypto_secretbox_KEYBYTES) return clave;
        // A damaged key is not replaced by a new one, which could not open anything encrypted with
        // the old.
        throw EZupel(QStringLiteral("El archivo de clave de la instalación «%1» está dañado.").arg(ruta));
    }
    QByteArray clave(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(clave.data()));
    QSaveFile out(ruta);
    if (!out.open(QIODevice::WriteOnly)) throw EZupel(QStringLiteral("No se pudo crear el archivo de clave «%1».").arg(ruta));
    // Set before the key is written, so the temporary file does not hold it under wider
    // permissions.
    out.setPermissions(ArchivoPrivado::Permisos);
    out.write(clave.toBase64());
    // commit also fails when an earlier write did, which covers the unchecked write above.
    if (!out.commit()) throw EZupel(QStringLiteral("No se pudo crear el archivo de clave «%1».").arg(ruta));
    QFile::setPermissions(ruta, ArchivoPrivado::Permisos);
    return clave;
}
}

QString Secretos::ArchivoClave() { return Rutas::ArchivoClave(); }

bool Secretos::EstaCifrado(const QString &valor) { return valor.startsWith(Prefijo); }

QString Secretos::Cifrar(const QString &textoPlano)
{
    if (textoPlano.isEmpty()) return {};
    const QByteArray clave = ClaveInstalacion();
    const QByteArray plano = textoPlano.toUtf8();
    // Nonce, authentication tag and ciphertext share one buffer: 5 bytes of text take 24 + 16 + 5
    // = 45, or 60 characters in base64.
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plano.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(salida.data());
    // A nonce must not repeat under the same key; a random one also makes equal texts encrypt
    // differently.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plano.constData()),
                          plano.size(), nonce, reinterpret_cast<const unsigned char *>(clave.constData()));
    return Prefijo + QString::fromLatin1(salida.toBase64());
}

QString Secretos::Descifrar(const QString &guardado)
{
    if (!EstaCifrado(guardado)) return guardado;
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(Prefijo.size()).toLatin1());
    const int minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    const QByteArray clave = ClaveInstalacion();
    // Shorter data cannot hold a nonce and a tag, and would give the buffer below a negative size;
    // it falls through to the error.
    if (datos.size() >= minimo) {
        QByteArray plano(datos.size() - minimo, Qt::Uninitialized);
        const auto *nonce = reinterpret_cast<const unsigned char *>(datos.constData());
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plano.data()), nonce + crypto_secretbox_NONCEBYTES,
                                       datos.size() - crypto_secretbox_NONCEBYTES, nonce,
                                       reinterpret_cast<const unsigned char *>(clave.constData())) == 0)
            return QString::fromUtf8(plano);
    }
    throw EZupel(QStringLiteral("No se pudo descifrar una clave guardada: fue hecha con otra instalación o está dañada. "
                                "Vuelva a ingresarla."));
}
