/*
 * Hashes and checks user passwords, and encrypts the secrets that must be read back. Verificar
 * tells the stored form by its prefix: a hash goes to libsodium, anything else is compared with
 * the old cipher's output, and CorrectaRehacer asks the caller to store a new Hash. Recoverable
 * secrets go through Secretos instead, with the old cipher kept only for reading earlier values.
 * The old cipher's settings are read from the configuration on each use.
 */
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Secretos.h"
#include <sodium.h>

namespace {
// The running key: each output character is the input XOR the key's high
// byte; the key then takes in the cipher character. Characters above 255
// (never in old values) keep their high byte, so the round trip holds for
// any text.
QString Aplicar(const QString &texto, quint16 clave, quint16 m, quint16 a, bool cifrar)
{
    QString salida(texto.size(), Qt::Uninitialized);
    // Kept in 32 bits: the product below may wrap, but its low 16 bits, the only ones used, stay
    // right.
    quint32 k = clave;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t entrada = texto.at(i).unicode();
        const char16_t resultado = char16_t(entrada ^ ((k >> 8) & 0xFF));
        salida[i] = QChar(resultado);
        // Both directions must feed the cipher character into the key, which is the output when
        // ciphering and the input when deciphering. Otherwise the two key sequences part after the
        // first character.
        const quint32 cifrado = cifrar ? resultado : entrada;
        // With key 256, m 52845 and a 22719, "A" (65) XOR 1 gives 64; the next key is (64 + 256) *
        // 52845 + 22719, cut to 16 bits: 24831, whose high byte 96 masks the second character.
        k = ((cifrado + k) * m + a) & 0xFFFF;
    }
    return salida;
}

// Empty, negative or non-numeric text gives no value, and so does 65536; without the range test it
// would be cut to 0 and pass as a valid setting.
std::optional<quint16> Numero16(const QString &texto)
{
    bool ok = false;
    const uint v = texto.trimmed().toUInt(&ok);
    if (!ok || v > 0xFFFF) return std::nullopt;
    return quint16(v);
}

void IniciarSodio()
{
    // Calling this repeatedly is fine: sodium_init returns 1 when the library is already
    // initialised, and only a negative result is a failure.
    if (sodium_init() < 0) throw EZupel(QStringLiteral("No se pudo iniciar la biblioteca criptográfica."));
}
}

QString CifrarClave(const QString &texto, quint16 clave, quint16 m, quint16 a) { return Aplicar(texto, clave, m, a, true); }
QString DescifrarClave(const QString &texto, quint16 clave, quint16 m, quint16 a) { return Aplicar(texto, clave, m, a, false); }

std::optional<Claves::TCifradoAntiguo> Claves::CifradoAntiguo()
{
    const auto clave = Numero16(LeerConfiguracion(Config::Seccion, QStringLiteral("CifradoClaveInicial"), QString()));
    const auto m = Numero16(LeerConfiguracion(Config::Seccion, QStringLiteral("CifradoM"), QStringLiteral("52845")));
    const auto a = Numero16(LeerConfiguracion(Config::Seccion, QStringLiteral("CifradoA"), QStringLiteral("22719")));
    if (!clave || !m || !a) return std::nullopt;
    return TCifradoAntiguo{*clave, *m, *a};
}

QString Claves::CifrarAntiguo(const QString &texto, const TCifradoAntiguo &c) { return CifrarClave(texto, c.clave, c.m, c.a); }
QString Claves::DescifrarAntiguo(const QString &texto, const TCifradoAntiguo &c) { return DescifrarClave(texto, c.clave, c.m, c.a); }

QString Claves::Normalizar(const QString &clave) { return clave.trimmed(); }

QString Claves::Hash(const QString &clave)
{
    IniciarSodio();
    const QByteArray plano = Normalizar(clave).toUtf8();
    // The string libsodium writes here carries its own random salt and cost parameters, so hashing
    // the same password twice gives different texts. Compare through Verificar, never with ==.
    char salida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(salida, plano.constData(), quint64(plano.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw EZupel(QStringLiteral("No hay memoria suficiente para proteger la contraseña."));
    return QString::fromLatin1(salida);
}

bool Claves::EsHash(const QString &guardada) { return guardada.startsWith(QLatin1String("$argon2")); }

Claves::TVerificacion Claves::Verificar(const QString &tipeada, const QString &guardada)
{
    if (guardada.isEmpty()) return TVerificacion::Incorrecta;
    if (EsHash(guardada)) {
        IniciarSodio();
        const QByteArray hash = guardada.toLatin1();
        const QByteArray plano = Normalizar(tipeada).toUtf8();
        if (crypto_pwhash_str_verify(hash.constData(), plano.constData(), quint64(plano.size())) != 0)
            return TVerificacion::Incorrecta;
        // Zero means the hash was made with the current limits. Raising the limits here and in
        // Hash therefore renews older hashes as their users log in; the two places must name the
        // same constants.
        return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                              crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0
                   ? TVerificacion::Correcta
                   : TVerificacion::CorrectaRehacer;
    }
    const auto cifrado = CifradoAntiguo();
    if (!cifrado) return TVerificacion::Incorrecta;
    // Old rows were written from the password as typed, blanks included.
    if (CifrarAntiguo(Normalizar(tipeada), *cifrado) == guardada || CifrarAntiguo(tipeada, *cifrado) == guardada)
        return TVerificacion::CorrectaRehacer;
    return TVerificacion::Incorrecta;
}

QString Claves::GenerarTemporal()
{
    IniciarSodio();
    static const QString letras = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ");
    static const QString digitos = QStringLiteral("23456789");
    const QString alfabeto = letras + digitos;
    // The alphabet has 48 letters and 8 digits, so about one draw in five, (48/56)^10, has no
    // digit. Such a draw is thrown away whole, because patching in a digit would make some
    // passwords likelier than others.
    for (;;) {
        QString clave;
        for (int i = 0; i < 10; ++i) clave += alfabeto.at(int(randombytes_uniform(uint32_t(alfabeto.size()))));
        bool conLetra = false, conDigito = false;
        for (QChar c : clave) (c.isDigit() ? conDigito : conLetra) = true;
        if (conLetra && conDigito) return clave;
    }
}

QString Claves::CifrarSecreto(const QString &texto) { return Secretos::Cifrar(texto); }

QString Claves::DescifrarSecreto(const QString &guardado)
{
    if (guardado.isEmpty()) return {};
    // The encrypted form must be tested first, or the old cipher would turn its text into garbage
    // without any error.
    if (Secretos::EstaCifrado(guardado)) return Secretos::Descifrar(guardado);
    const auto cifrado = CifradoAntiguo();
    return cifrado ? DescifrarAntiguo(guardado, *cifrado) : QString();
}

QString ProtegerClaveRecordada(const QString &texto) { return Secretos::Cifrar(texto); }

QString RecuperarClaveRecordada(const QString &guardado)
{
    if (guardado.isEmpty() || !Secretos::EstaCifrado(guardado)) return {};
    // A failure here only means that the user types the password again, so it does not stop the
    // login as an exception would. DescifrarSecreto lets the same error through.
    try {
        return Secretos::Descifrar(guardado);
    } catch (const EZupel &) {
        return {};
    }
}
