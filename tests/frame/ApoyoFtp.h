#pragma once
// An FTP server of the tests (tests/support/servidor_ftp.py) in a fresh
// home folder, and the company settings pointed at it.
//
// The server can offer TLS with the tests' certificate, which the program
// trusts; but pyftpdlib (1.5.7 on Debian 12) drops every TLS data
// connection, so transfers of files are tested on a plain server, with the
// installation set to allow plain logins (PermitirSinTls), and TLS on the
// control connection (login, folders).
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "net/Ftp.h"
#include "session/Globales.h"
#include "base/Secretos.h"
#include "ServidorPython.h"
#include <QTemporaryDir>

class TFtpDePrueba {
public:
    QTemporaryDir home;
    TServidorPython servidor;

    enum class TCanal {
        Tls,           // TLS with the trusted certificate
        Plano,         // no TLS; the settings are left alone
        PlanoPermitido // no TLS, and PermitirSinTls turned on
    };
    // modo: "normal", "mudo" or "sin-datos"; empty answer on success.
    QString Iniciar(const QString &modo = QStringLiteral("normal"), const QStringList &extra = {},
                    TCanal canal = TCanal::PlanoPermitido)
    {
        QStringList tls;
        if (canal == TCanal::Tls)
            tls = {QStringLiteral("--tls"), QStringLiteral("--certificado"), TServidorPython::Certificado().ambos};
        if (canal == TCanal::PlanoPermitido) GuardarConfiguracion(Config::Seccion, QStringLiteral("PermitirSinTls"), QStringLiteral("1"));
        return servidor.Iniciar(QStringLiteral("servidor_ftp.py"),
                                QStringList{QStringLiteral("--carpeta"), home.path(), QStringLiteral("--usuario"),
                                            QStringLiteral("prueba"), QStringLiteral("--clave"), QStringLiteral("secreta"),
                                            QStringLiteral("--modo"), modo}
                                    + tls + extra);
    }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(servidor.Puerto()); }
    Ftp::TServidor Servidor(const QString &clave = QStringLiteral("secreta")) const
    {
        return {Host(), QStringLiteral("prueba"), clave};
    }
    // Stores the server in the company's settings row and reloads them.
    void Configurar(const QString &carpetaRemota = {}, const QString &clave = QStringLiteral("secreta")) const
    {
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET ftpHost = :h, ftpUser = :u, ftpPassword = :c, rutaBackupRemoto = :r "
                                   "WHERE idEmpresa = 1"),
                    {{QStringLiteral("h"), Host()}, {QStringLiteral("u"), QStringLiteral("prueba")},
                     {QStringLiteral("c"), Secretos::Cifrar(clave)}, {QStringLiteral("r"), carpetaRemota}});
        CargarParametros();
    }
    QString EnServidor(const QString &ruta) const { return home.filePath(ruta); }
};
