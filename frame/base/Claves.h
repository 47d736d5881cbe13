#pragma once
// User passwords.
//
// A password is stored as a salted slow hash (libsodium's Argon2id string).
// Rows written before that hold the text of the old keyed reversible cipher
// (CifrarClave); such a value is still accepted at login, checked with the
// cipher, and replaced by a hash at that login. The cipher's initial key and
// its two constants are settings of the installation ("CifradoClaveInicial",
// "CifradoM", "CifradoA" in section "Halvorin"); the key has no default, so an
// installation that never set it accepts no old value at all.
//
// Passwords are trimmed of surrounding blanks the same way when stored and
// when checked, so nobody is locked out by a blank.
#include <QString>
#include <optional>

// The old keyed cipher, character by character, output as long as the input.
// Deciphering with the same key and constants gives the text back.
QString CifrarClave(const QString &texto, quint16 clave, quint16 m, quint16 a);
QString DescifrarClave(const QString &texto, quint16 clave, quint16 m, quint16 a);

namespace Claves {
struct TCifradoAntiguo {
    quint16 clave = 0;
    quint16 m = 0;
    quint16 a = 0;
};
// The installation's cipher settings; empty when the initial key is not set
// (or any of the three is not a number from 0 to 65535).
std::optional<TCifradoAntiguo> CifradoAntiguo();
QString CifrarAntiguo(const QString &texto, const TCifradoAntiguo &c);
QString DescifrarAntiguo(const QString &texto, const TCifradoAntiguo &c);

QString Normalizar(const QString &clave); // surrounding blanks removed

// The stored form of a password (after Normalizar).
QString Hash(const QString &clave);
bool EsHash(const QString &guardada);

enum class TVerificacion {
    Incorrecta,
    Correcta,
    CorrectaRehacer, // right, but stored in the old cipher or with weaker parameters: store Hash() again
};
// Checks a typed password against its stored form. An empty stored value
// never matches.
TVerificacion Verificar(const QString &tipeada, const QString &guardada);

// A new temporary password: 10 letters and digits, at least one of each,
// without the look-alikes 0/O/o, 1/l/I.
QString GenerarTemporal();
}

namespace Claves {
// Secrets of the company settings row (smtpPassword, ftpPassword): stored
// encrypted with the installation key, never shown. A stored value without
// the encrypted form is an old cipher text and is deciphered with the
// installation's old cipher settings (empty when they are not set). Raises
// EZupel when the value was encrypted by another installation.
QString CifrarSecreto(const QString &texto);
QString DescifrarSecreto(const QString &guardado);
}

// The remembered login password of the settings file: encrypted with the
// installation key (Secretos). An empty value stays empty; a value that is
// not in encrypted form or cannot be turned back gives an empty password.
QString ProtegerClaveRecordada(const QString &texto);
QString RecuperarClaveRecordada(const QString &guardado);
