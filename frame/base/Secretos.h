#pragma once
// Secrets kept in settings files and in the database (passwords of the
// database login, SMTP, FTP, the remembered login) are stored encrypted with
// a key made once per installation and kept in a file only its owner reads.
#include <QString>

namespace Secretos {
inline const QString Prefijo = QStringLiteral("enc:");
// "enc:" + base64(nonce | ciphertext). An empty text stays empty.
QString Cifrar(const QString &textoPlano);
// Accepts the encrypted form; raises EZupel when it was tampered with or
// made with another installation's key. Text without the prefix is returned
// as it is (a value typed by hand into a settings file).
QString Descifrar(const QString &guardado);
bool EstaCifrado(const QString &valor);
// Path of the key file; made (mode 0600) on first use.
QString ArchivoClave();
}
