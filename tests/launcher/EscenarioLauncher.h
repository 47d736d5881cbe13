#pragma once
// A Launcher installation for one test: its folder (HALVORIN_CARPETA), the
// maker's web site served by a real HTTP server on 127.0.0.1, and the key pair
// the maker signs the program and the update information with (the
// information, "*.ini", is published with its signature unless told
// otherwise). The "program" is a shell script that writes down how it was
// started.
#include "base/AliasBD.h"
#include "ServidorPostgres.h"
#include "ServidorPython.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <sodium.h>

struct TClaves {
    QByteArray publica, privada;
    TClaves()
    {
        publica.resize(crypto_sign_PUBLICKEYBYTES);
        privada.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(publica.data()), reinterpret_cast<unsigned char *>(privada.data()));
    }
    QByteArray Firmar(const QByteArray &datos) const
    {
        QByteArray firma(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<unsigned char *>(firma.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(datos.constData()), quint64(datos.size()),
                             reinterpret_cast<const unsigned char *>(privada.constData()));
        return firma.toBase64();
    }
    static const TClaves &DelFabricante()
    {
        static const TClaves claves;
        return claves;
    }
};

class TEscenarioLauncher {
public:
    TEscenarioLauncher()
    {
        if (sodium_init() < 0) qFatal("libsodium");
        m_error = m_http.Iniciar(QStringLiteral("servidor_http.py"), {QStringLiteral("--carpeta"), m_web.path()});
        qputenv("HALVORIN_CARPETA", m_inst.path().toUtf8());
    }
    ~TEscenarioLauncher() { qunsetenv("HALVORIN_CARPETA"); }

    const QString &Error() const { return m_error; }
    QString Carpeta() const { return QFileInfo(m_inst.path()).canonicalFilePath(); }
    QString EnCarpeta(const QString &nombre) const { return QDir(m_inst.path()).filePath(nombre); }
    QString Url(const QString &ruta) const { return m_http.Url(ruta); }
    // An address where nobody answers.
    static QString UrlApagada() { return QStringLiteral("http://127.0.0.1:%1/Halvorin").arg(PuertoLibre()); }

    // A program that records its mark, $0, its argument count and its
    // folder, then ends; padded to about `kb` kilobytes after the exit.
    static QByteArray Programa(const QByteArray &marca, int kb = 4)
    {
        QByteArray s = "#!/bin/sh\n# " + marca + "\n"
                       "d=$(dirname \"$0\")\n"
                       "{ echo '" + marca + "'; echo \"$0\"; echo \"$#\"; pwd -P; } > \"$d/arranque.tmp\" && mv \"$d/arranque.tmp\" \"$d/arranque.txt\"\n"
                       "exit 0\n# ";
        s += QByteArray(kb * 1024 + 700 - s.size(), 'x');
        return s + "\n";
    }

    void Publicar(const QString &ruta, const QByteArray &datos) const
    {
        PublicarSinFirma(ruta, datos);
        if (ruta.endsWith(QLatin1String(".ini"))) PublicarSinFirma(ruta + QStringLiteral(".sig"), TClaves::DelFabricante().Firmar(datos));
    }
    void PublicarSinFirma(const QString &ruta, const QByteArray &datos) const { Escribir(QDir(m_web.path()).filePath(ruta), datos); }
    void Retirar(const QString &ruta) const { QFile::remove(QDir(m_web.path()).filePath(ruta)); }
    // The program and its signature beside it.
    void PublicarPrograma(const QString &ruta, const QByteArray &programa, const TClaves &claves) const
    {
        PublicarSinFirma(ruta, programa);
        PublicarSinFirma(ruta + QStringLiteral(".sig"), claves.Firmar(programa));
    }
    // The update information as the maker signs it: with its signing time.
    static QByteArray Info(const QString &version, const QString &servidor, const QByteArray &programa,
                           const QDateTime &firmado = QDateTime::currentDateTimeUtc())
    {
        return "[Launcher]\nversion=" + version.toUtf8() + "\nserverIP=" + servidor.toUtf8() +
               "\nsha256=" + QCryptographicHash::hash(programa, QCryptographicHash::Sha256).toHex() +
               "\ntamanio=" + QByteArray::number(programa.size()) + "\nfirmado=" + Firmado(firmado) + "\n";
    }
    static QByteArray Firmado(const QDateTime &t) { return t.toUTC().toString(Qt::ISODate).toUtf8(); }

    // Launcher.ini as installed with the program.
    void Instalar(const QString &version, const QString &servidor, const QString &urlInfo, const QString &urlDescarga,
                  const QByteArray &clavePublica) const
    {
        QByteArray ini = "; instalado con el programa\n[Launcher]\n";
        if (!version.isNull()) ini += "Version=" + version.toUtf8() + "\n";
        if (!servidor.isNull()) ini += "serverIP=" + servidor.toUtf8() + "\n";
        ini += "urlLauncherInfo=" + urlInfo.toUtf8() + "\nurlDescarga=" + urlDescarga.toUtf8() + "\n";
        if (!clavePublica.isEmpty()) ini += "ClavePublica=" + clavePublica.toBase64() + "\n";
        ini += "sitioWeb=https://varentis.example\nemail=soporte@varentis.example\n";
        Escribir(EnCarpeta(QStringLiteral("Launcher.ini")), ini);
    }
    void PonerPrograma(const QByteArray &programa, bool ejecutable = true) const
    {
        const QString ruta = EnCarpeta(QStringLiteral("Halvorin"));
        Escribir(ruta, programa);
        QFile::setPermissions(ruta, ejecutable ? QFileDevice::Permissions(0x7755) : QFileDevice::Permissions(0x6644));
    }
    // The alias file with an alias of another program and, when given, the primary one.
    void PonerAlias(const std::optional<TAlias> &primario) const
    {
        TArchivoAlias archivo;
        archivo.Guardar(Otro());
        if (primario) archivo.Guardar(*primario);
    }
    static TAlias Otro()
    {
        TAlias a;
        a.nombre = QStringLiteral("Otro");
        a.driver = TDriverBD::Postgres;
        a.servidor = QStringLiteral("otro.example");
        a.puerto = 7000;
        a.baseDeDatos = QStringLiteral("otra");
        a.usuario = QStringLiteral("alguien");
        return a;
    }
    static TAlias AliasPg(const QString &servidor)
    {
        TAlias a = Otro();
        a.nombre = QStringLiteral("Varentis");
        a.servidor = servidor;
        a.puerto = 6000;
        a.baseDeDatos = QStringLiteral("inmo");
        a.usuario = QStringLiteral("agencia");
        return a;
    }

    // Every file of the installation folder with its bytes and mode, but
    // the copy of the information file and the start record.
    QMap<QString, QByteArray> Instantanea() const
    {
        QMap<QString, QByteArray> r;
        const auto archivos = QDir(m_inst.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &fi : archivos) {
            if (fi.fileName() == QLatin1String("LauncherInfo.ini") || fi.fileName().startsWith(QLatin1String("arranque"))) continue;
            QFile f(fi.filePath());
            f.open(QIODevice::ReadOnly);
            r.insert(fi.fileName(), QByteArray::number(int(fi.permissions()), 16) + ':' + f.readAll());
        }
        return r;
    }
    QByteArray Leer(const QString &nombre) const
    {
        QFile f(EnCarpeta(nombre));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The start record of the program: mark, $0, argument count, folder.
    QStringList Arranque() const
    {
        const QString ruta = EnCarpeta(QStringLiteral("arranque.txt"));
        for (int i = 0; i < 200 && !QFile::exists(ruta); ++i) QTest::qWait(25);
        return QString::fromUtf8(Leer(QStringLiteral("arranque.txt"))).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    static void Escribir(const QString &ruta, const QByteArray &datos)
    {
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size()) qFatal("No se pudo escribir %s", qPrintable(ruta));
    }

    QTemporaryDir m_inst;
    QTemporaryDir m_web;
    TServidorPython m_http;
    QString m_error;
};
