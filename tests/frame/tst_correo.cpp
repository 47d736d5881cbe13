// Mail against a real SMTP server on 127.0.0.1 (tests/support/servidor_smtp.py
// on Debian's aiosmtpd), read back as a mail reader sees it: recipients,
// subject, body, attachment bytes and the account that logged in.
#include "Prueba.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "net/Correo.h"
#include "session/CorreoEmpresa.h"
#include "widgets/Escritorio.h"
#include "session/Globales.h"
#include "MensajesGuionados.h"
#include "base/Secretos.h"
#include "windows/SendMail.h"
#include "ServidorPython.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using TTipo = IServicioMensajes::TTipo;

namespace {
// A server and the folder it saves into.
struct TBuzon {
    // Declared before smtp on purpose of lifetime: members are destroyed in reverse order, so the
    // folder still exists while the server object is being torn down.
    QTemporaryDir carpeta;
    TServidorPython smtp;
    // Returns an empty text when the server is up and the error otherwise, which callers must
    // check before using the address. The extra arguments go after the folder, so a bare call
    // gives a server with neither login nor TLS.
    QString Iniciar(const QStringList &extra = {})
    {
        return smtp.Iniciar(QStringLiteral("servidor_smtp.py"), QStringList{QStringLiteral("--carpeta"), carpeta.path()} + extra);
    }
    // Reads the folder afresh on each call, so a list taken before a send does not grow; call it
    // again afterwards. Files come in name order, which makes last() the newest message as long as
    // the server numbers its files upwards (001.json, 002.json).
    QList<QJsonObject> Recibidos() const
    {
        QList<QJsonObject> l;
        QDir d(carpeta.path());
        for (const QString &f : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile archivo(d.filePath(f));
            archivo.open(QIODevice::ReadOnly);
            l << QJsonDocument::fromJson(archivo.readAll()).object();
        }
        return l;
    }
    // Address and port in one text, as the mail settings accept it. The port comes from the
    // running server, so call this after Iniciar.
    QString Servidor() const { return QStringLiteral("127.0.0.1:%1").arg(smtp.Puerto()); }
};

// STARTTLS with the tests' certificate, which the program trusts.
QStringList ConTls()
{
    // Arguments to append to a server's login arguments. A server started with --tls but without
    // this certificate pair is refused by the client, which tlsConCertificadoVerificado relies on.
    const auto &c = TServidorPython::Certificado();
    return {QStringLiteral("--tls"), QStringLiteral("starttls"), QStringLiteral("--certificado"), c.certificado,
            QStringLiteral("--llave"), c.llave};
}

// A missing key or a value that is not an array gives an empty list, so a wrong message shows up
// as a failed comparison.
QStringList Lista(const QJsonValue &v)
{
    QStringList l;
    for (const QJsonValue &x : v.toArray()) l << x.toString();
    return l;
}

// Makes a received body comparable with the text that was sent: "Hola\r\n\r\n" becomes "Hola\n\n"
// and then "Hola". Blanks at the end of a line stay, so losing them in transit still fails a test.
// The expected text must not end in a line break itself.
QString SinCr(QString t)
{
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (t.endsWith(u'\n')) t.chop(1);
    return t;
}

// Account settings that point at one of the test servers. The port travels inside the address and
// the separate port field keeps its default. With a user, that user is also the sender; without
// one a fixed address is used, so a send does not fail merely for lack of a sender.
Correo::TServidor Servidor(const TBuzon &b, const QString &usuario = {}, const QString &clave = {})
{
    Correo::TServidor s;
    s.servidor = b.Servidor();
    s.usuario = usuario;
    s.clave = clave;
    s.remitente = usuario.isEmpty() ? QStringLiteral("agencia@inmo.com") : usuario;
    return s;
}

// A saved setting outlives the test that wrote it, because init() does not undo it. A test that
// changes something later tests depend on has to put it back.
void Ajustar(const QString &seccion, const QString &clave, const QString &valor) { GuardarConfiguracion(seccion, clave, valor); }
}

// The four servers start once and keep their messages for the whole run. Tests therefore compare
// the number of messages before and after a send instead of expecting an absolute count, and a new
// test should do the same.
class TstCorreo : public QObject {
    Q_OBJECT
    QTemporaryDir instalacion;
    TBuzon abierto;   // no login asked
    TBuzon programa;  // demands the program's account, over TLS
    TBuzon empresa;   // demands the company's account, over TLS
    TBuzon plano;     // demands a login and offers no TLS

private slots:
    // Runs once before the tests. If one server does not start, the check fails here and Qt Test
    // runs none of the test functions, so they need not check the servers again.
    void initTestCase()
    {
        // Comes first, so that the program already has the temporary folder as its own when the
        // tests begin to save settings.
        qputenv("HALVORIN_CARPETA", instalacion.path().toUtf8());
        QString e = abierto.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        e = programa.Iniciar(QStringList{QStringLiteral("--usuario"), QStringLiteral("programa@inmo.com"), QStringLiteral("--clave"),
                                         QStringLiteral("clave del programa")} + ConTls());
        QVERIFY2(e.isEmpty(), qPrintable(e));
        e = empresa.Iniciar(QStringList{QStringLiteral("--usuario"), QStringLiteral("empresa@inmo.com"), QStringLiteral("--clave"),
                                        QStringLiteral("clave-empresa")} + ConTls());
        QVERIFY2(e.isEmpty(), qPrintable(e));
        e = plano.Iniciar({QStringLiteral("--usuario"), QStringLiteral("usuario@inmo.com"), QStringLiteral("--clave"),
                           QStringLiteral("clave")});
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    // Qt Test calls this before each test function and each data row. Without it, a company
    // account set by one test would decide which server the next one mails through.
    void init()
    {
        ParametrosEmpresa = TParametros();
        Sesion::EmpresaActual.reset();
    }

    // Sends one message with everything that can get damaged on the way and compares each part
    // with what the server saved.
    void mensajeConAdjunto()
    {
        QTemporaryDir dir;
        QByteArray bytes;
        // 3000 bytes run through the 256 possible values eleven times, plus 184 more. Zeros, line
        // breaks and bytes above 127 are all present, so an attachment treated as text at any
        // point would come back different.
        for (int i = 0; i < 3000; ++i) bytes.append(char(i % 256));
        const QString ruta = dir.filePath(QStringLiteral("FichaInmuebleCA12.pdf"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes out what is still buffered. The mail code opens the file by its path, so
        // it has to be complete on disk by then.
        f.close();
        const int antes = abierto.Recibidos().size();
        // A line with a lone dot ends the message in SMTP unless the sender doubles it, so the
        // text after it would be lost. The accented letters and the blanks before a line break
        // also have to survive the transfer encoding.
        const QString cuerpo = QStringLiteral("Estimado Juan:\n.\nle envío la ficha del inmueble «Ñandú».\n\n"
                                              "  línea con blancos al final   \nSaludos");
        // The recipients carry a leading blank, both separators and a trailing comma, and must
        // come out as two addresses with their capitals kept. The subject is long and not ASCII,
        // so it has to be encoded for the header and come back as one unbroken line.
        Correo::TMensaje m{QStringLiteral(" uno@x.com; Dos@Y.com ,"),
                           QStringLiteral("Ficha del inmueble CA12 – Barrio Ñandú, con una descripción bastante larga"),
                           cuerpo, ruta};
        // An empty text means the message was sent; anything else is the error to show.
        QCOMPARE(Correo::EnviarSinBloquear(Servidor(abierto), m), QString());
        const auto recibidos = abierto.Recibidos();
        // Two recipients, yet one more message: both go in the same delivery.
        QCOMPARE(recibidos.size(), antes + 1);
        const QJsonObject r = recibidos.last();
        QCOMPARE(r.value(QStringLiteral("de")).toString(), QStringLiteral("agencia@inmo.com"));
        QCOMPARE(Lista(r.value(QStringLiteral("para"))), (QStringList{QStringLiteral("uno@x.com"), QStringLiteral("Dos@Y.com")}));
        QCOMPARE(r.value(QStringLiteral("to")).toString(), QStringLiteral("uno@x.com, Dos@Y.com"));
        QCOMPARE(r.value(QStringLiteral("asunto")).toString(), m.asunto);
        QCOMPARE(SinCr(r.value(QStringLiteral("cuerpo")).toString()), cuerpo);
        const QJsonArray adjuntos = r.value(QStringLiteral("adjuntos")).toArray();
        QCOMPARE(adjuntos.size(), 1);
        QCOMPARE(adjuntos[0].toObject().value(QStringLiteral("nombre")).toString(), QStringLiteral("FichaInmuebleCA12.pdf"));
        QCOMPARE(adjuntos[0].toObject().value(QStringLiteral("tipo")).toString(), QStringLiteral("application/pdf"));
        // The attachment is stored as base64 inside the JSON, so it is decoded before the byte by
        // byte comparison.
        QCOMPARE(QByteArray::fromBase64(adjuntos[0].toObject().value(QStringLiteral("datos")).toString().toLatin1()), bytes);
        QVERIFY(Lista(r.value(QStringLiteral("cabeceras"))).contains(QStringLiteral("Date")));
    }

    // Line breaks in a field must not start a new header. In a subject they are turned into blanks
    // and the mail goes out; in a recipient or in the sender they make the whole send fail.
    void nadaSeAgregaALasCabeceras()
    {
        const int antes = abierto.Recibidos().size();
        Correo::TMensaje m{QStringLiteral("uno@x.com"), QStringLiteral("Hola\r\nBcc: espia@x.com\nX-Otro: 1"), QStringLiteral("Hola"), {}};
        QCOMPARE(Correo::Enviar(Servidor(abierto), m), QString());
        const QJsonObject r = abierto.Recibidos().last();
        QCOMPARE(Lista(r.value(QStringLiteral("para"))), QStringList{QStringLiteral("uno@x.com")});
        const QStringList cabeceras = Lista(r.value(QStringLiteral("cabeceras")));
        QVERIFY(!cabeceras.contains(QStringLiteral("Bcc")) && !cabeceras.contains(QStringLiteral("X-Otro")));
        // Each break character becomes one blank: "\r\n" after Hola leaves two, the single "\n"
        // before X-Otro leaves one. The text is kept as part of the subject.
        QCOMPARE(r.value(QStringLiteral("asunto")).toString(), QStringLiteral("Hola  Bcc: espia@x.com X-Otro: 1"));
        // An address carrying a line break is refused whole: nothing goes out.
        for (const QString &para : {QStringLiteral("uno@x.com\r\nBcc: espia@x.com"), QStringLiteral("\"a\nBcc: b@y.com\"@x.com")}) {
            // The second value has its break inside a quoted local part, where quoting might
            // otherwise let unusual characters through.
            m.destinatarios = para;
            const QString error = Correo::Enviar(Servidor(abierto), m);
            QVERIFY2(error.contains(QStringLiteral("no es válida")), qPrintable(error));
        }
        Correo::TServidor s = Servidor(abierto);
        // The recipient is made valid again on the next line, so the sender is what causes the
        // refusal.
        s.remitente = QStringLiteral("agencia@inmo.com\r\nBcc: espia@x.com");
        m.destinatarios = QStringLiteral("uno@x.com");
        QVERIFY(!Correo::Enviar(s, m).isEmpty());
        // Counts over the whole test: the mail with the odd subject arrived, and the three refused
        // sends added nothing.
        QCOMPARE(abierto.Recibidos().size(), antes + 1);
    }

    // Each row gives the text as typed, the addresses expected in their original order, and the
    // pieces that must be reported as wrong.
    void destinatarios_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("validas");
        QTest::addColumn<QStringList>("invalidas");
        QTest::newRow("coma y punto y coma") << "a@x.com, b@y.com;c@z.com.ar" << QStringList{"a@x.com", "b@y.com", "c@z.com.ar"} << QStringList();
        // Splitting leaves several empty or blank pieces around one address. They are dropped
        // silently and do not count as wrong addresses.
        QTest::newRow("separadores de sobra") << " ;a@x.com;; ," << QStringList{"a@x.com"} << QStringList();
        QTest::newRow("una mala") << "a@x.com, juan perez" << QStringList{"a@x.com"} << QStringList{"juan perez"};
        // The piece is rejected as a whole; the address between the angle brackets is not
        // extracted from it.
        QTest::newRow("nombre y dirección") << "Juan <a@x.com>" << QStringList() << QStringList{"Juan <a@x.com>"};
        // Blank text gives two empty lists, so an empty list of wrong addresses does not mean that
        // there is a recipient. Callers have to check for that separately.
        QTest::newRow("vacío") << "   " << QStringList() << QStringList();
    }
    void destinatarios()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, validas);
        QFETCH(QStringList, invalidas);
        QStringList malas;
        // This call also fills malas through the pointer, so it has to come before the comparison
        // of the wrong pieces.
        QCOMPARE(Correo::SepararDestinatarios(texto, &malas), validas);
        QCOMPARE(malas, invalidas);
    }

    // Ways a send can fail, from an unreachable port to an unusable address. The word programa in
    // the first column is a marker and not an address: it tells the test to keep the running
    // server.
    void envioFallidoNoSeDaPorEnviado_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        // Port 1 on the local machine stands for a server that does not answer, so the connection
        // itself fails.
        QTest::newRow("nadie escucha") << "127.0.0.1:1" << "" << "";
        QTest::newRow("clave rechazada") << "programa" << "programa@inmo.com" << "otra";
        QTest::newRow("sin cuenta donde se exige") << "programa" << "" << "";
        QTest::newRow("sin servidor") << "" << "" << "";
        QTest::newRow("servidor con basura") << "host/x?y=1" << "" << "";
    }
    void envioFallidoNoSeDaPorEnviado()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        const int antes = programa.Recibidos().size();
        Correo::TServidor s = Servidor(programa, usuario, clave);
        // Any text other than the marker replaces the address, including the empty one, which is a
        // case of its own.
        if (servidor != QLatin1String("programa")) s.servidor = servidor;
        const QString error = Correo::EnviarSinBloquear(s, {QStringLiteral("uno@x.com"), QStringLiteral("Asunto"), QStringLiteral("Cuerpo"), {}});
        QVERIFY(!error.isEmpty());
        // Checked besides the error text, because an error reported after the message had been
        // delivered would lead the user to send it twice.
        QCOMPARE(programa.Recibidos().size(), antes);
    }

    // A login goes only over TLS: to a server without it no password is
    // sent, unless the installation allows plain channels (PermitirSinTls).
    // Without a login a plain server still serves.
    void loginSoloConTls_data()
    {
        // The order of the rows matters. The first one runs with the setting not yet written by
        // this test, which is the default; after it the setting holds an explicit 0.
        QTest::addColumn<QString>("permitir");
        QTest::addColumn<bool>("llega");
        QTest::newRow("por defecto") << "" << false;
        QTest::newRow("permitido") << "1" << true;
    }
    void loginSoloConTls()
    {
        QFETCH(QString, permitir);
        QFETCH(bool, llega);
        if (!permitir.isEmpty()) Ajustar(Config::Seccion, QStringLiteral("PermitirSinTls"), permitir);
        const int antes = plano.Recibidos().size();
        const QString error = Correo::Enviar(Servidor(plano, QStringLiteral("usuario@inmo.com"), QStringLiteral("clave")),
                                             {QStringLiteral("uno@x.com"), QStringLiteral("Asunto"), QStringLiteral("Cuerpo"), {}});
        // Restored before the checks, because a failing QCOMPARE leaves the function at once and
        // later tests would then run with plain logins allowed.
        Ajustar(Config::Seccion, QStringLiteral("PermitirSinTls"), QStringLiteral("0"));
        QCOMPARE(plano.Recibidos().size(), antes + (llega ? 1 : 0));
        if (llega) QCOMPARE(error, QString());
        else QVERIFY2(error.contains(QStringLiteral("no ofrece una conexión cifrada")), qPrintable(error));
        // Sent with the permission already back at 0, so it shows that the TLS rule applies to
        // logins and not to a plain server as such.
        QCOMPARE(Correo::Enviar(Servidor(abierto), {QStringLiteral("uno@x.com"), QStringLiteral("Sin login"), QStringLiteral("x"), {}}),
                 QString());
    }

    // The mode goes straight to the server script and also decides how the client address is
    // written.
    void tlsConCertificadoVerificado_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("STARTTLS ofrecido") << "starttls";
        QTest::newRow("TLS desde el inicio") << "smtps";
    }
    void tlsConCertificadoVerificado()
    {
        // The server's certificate is self-signed: a client that used TLS and
        // checked it refuses; one that skipped either would have delivered.
        QFETCH(QString, modo);
        // Started without the arguments of ConTls, so its certificate is not the one the program
        // trusts. It belongs to this test and goes away with it.
        TBuzon tls;
        const QString e = tls.Iniciar({QStringLiteral("--tls"), modo});
        QVERIFY2(e.isEmpty(), qPrintable(e));
        Correo::TServidor s = Servidor(tls);
        // The prefix makes the client speak TLS from the first byte. Without it the connection
        // begins in the clear and is upgraded when the server offers STARTTLS.
        if (modo == QLatin1String("smtps")) s.servidor = QStringLiteral("smtps://") + tls.Servidor();
        const QString error = Correo::Enviar(s, {QStringLiteral("uno@x.com"), QStringLiteral("Asunto"), QStringLiteral("Cuerpo"), {}});
        // Looking for this word keeps a failure with another cause, such as a refused connection,
        // from passing as a certificate check.
        QVERIFY2(error.contains(QLatin1String("certificate"), Qt::CaseInsensitive), qPrintable(error));
        QCOMPARE(tls.Recibidos().size(), 0);
    }

    // Follows the choice of account through its cases. A company server with a user gives the
    // company's account, a company server without a user gives a send without login, and no
    // company server gives the program's account. The steps build on the same global parameters,
    // so their order cannot be changed freely.
    void cuentaDelProgramaYDeLaEmpresa()
    {
        const QString sec = Correo::Seccion;
        Ajustar(sec, QStringLiteral("Servidor"), programa.Servidor());
        Ajustar(sec, QStringLiteral("Usuario"), QStringLiteral("programa@inmo.com"));
        Ajustar(sec, QStringLiteral("Clave"), QStringLiteral("clave del programa")); // typed in the clear
        // With no sender configured, the user name is taken as the sender, as the check below
        // expects.
        Ajustar(sec, QStringLiteral("Remitente"), QString());
        // This call does two things: it returns the password in the clear and replaces the stored
        // one with its encrypted form. The setting is therefore read only afterwards.
        const Correo::TServidor delPrograma = Correo::ServidorDelPrograma();
        QCOMPARE(delPrograma.clave, QStringLiteral("clave del programa"));
        QCOMPARE(delPrograma.remitente, QStringLiteral("programa@inmo.com"));
        const QString guardada = LeerConfiguracion(sec, QStringLiteral("Clave"), QString());
        QVERIFY(Secretos::EstaCifrado(guardada)); // encrypted in place
        // The second read starts from the encrypted value and must give the same password as the
        // first did from the clear one.
        QCOMPARE(Correo::ServidorDelPrograma().clave, QStringLiteral("clave del programa"));

        const Correo::TMensaje m{QStringLiteral("cliente@x.com"), QStringLiteral("Prueba"), QStringLiteral("Hola"), {}};
        // Sends with whatever account the global parameters lead to. The mailbox passed in does
        // not direct the mail; it is just where the message is expected. The result is
        // "user|sender", or a text starting with "error: ".
        const auto enviarCon = [&](TBuzon &buzon) -> QString {
            const int antes = buzon.Recibidos().size();
            QString error;
            try {
                error = Correo::Enviar(Correo::ServidorDeEmpresa(), m);
            } catch (const EZupel &e) {
                // Building the account can throw while sending returns its error as text. Both end
                // up in the same form, so the checks need not tell them apart.
                error = e.Mensaje();
            }
            if (!error.isEmpty()) return QStringLiteral("error: ") + error;
            const auto r = buzon.Recibidos();
            if (r.size() != antes + 1) return QStringLiteral("no llegó");
            return r.last().value(QStringLiteral("usuario")).toString() + u'|' + r.last().value(QStringLiteral("de")).toString();
        };
        // A company without an account mails through the program's.
        QCOMPARE(enviarCon(programa), QStringLiteral("programa@inmo.com|programa@inmo.com"));
        // The company's own account, its password encrypted in the settings row.
        ParametrosEmpresa.smtpServer = empresa.Servidor();
        ParametrosEmpresa.smtpUser = QStringLiteral("empresa@inmo.com");
        ParametrosEmpresa.smtpPassword = Claves::CifrarSecreto(QStringLiteral("clave-empresa"));
        QVERIFY(!ParametrosEmpresa.smtpPassword.contains(QLatin1String("clave-empresa")));
        QCOMPARE(enviarCon(empresa), QStringLiteral("empresa@inmo.com|empresa@inmo.com"));
        // A password stored by the old cipher still serves, with the installation's cipher settings.
        Ajustar(Config::Seccion, QStringLiteral("CifradoClaveInicial"), QStringLiteral("777"));
        // The 777 has to match the setting saved just above, since decrypting takes it from there.
        // The other two numbers are not set by this test and must agree with the values the
        // program uses when nothing is configured.
        ParametrosEmpresa.smtpPassword = CifrarClave(QStringLiteral("clave-empresa"), 777, 52845, 22719);
        QCOMPARE(enviarCon(empresa), QStringLiteral("empresa@inmo.com|empresa@inmo.com"));
        // An account with an empty password goes with an empty password.
        ParametrosEmpresa.smtpPassword.clear();
        // The server demands a login, so the error shows that the program's password was not used
        // to fill the gap.
        QVERIFY(enviarCon(empresa).startsWith(QLatin1String("error: ")));
        // A login to a server without TLS is refused before the password goes out.
        ParametrosEmpresa.smtpServer = abierto.Servidor();
        // Depends on PermitirSinTls being off, which is how loginSoloConTls leaves it.
        const QString sinTls = enviarCon(abierto);
        QVERIFY2(sinTls.contains(QStringLiteral("no ofrece una conexión cifrada")), qPrintable(sinTls));
        // The company's server without a user: no login, the company's address as
        // sender; the program's password never goes to the company's server.
        ParametrosEmpresa.smtpUser.clear();
        ParametrosEmpresa.smtpPassword = Claves::CifrarSecreto(QStringLiteral("no se usa"));
        QVERIFY(enviarCon(abierto).contains(QLatin1String("e-mail"))); // no company address to send from
        Sesion::EmpresaActual = std::make_unique<TEmpresa>();
        Sesion::EmpresaActual->email = QStringLiteral("agencia@inmo.com");
        QCOMPARE(enviarCon(abierto), QStringLiteral("|agencia@inmo.com"));
        ParametrosEmpresa.smtpServer = programa.Servidor();
        // Inspects the account itself, since the encrypted password is still in the parameters.
        // With no user it has to be left out, not merely go unused.
        const Correo::TServidor sinUsuario = Correo::ServidorDeEmpresa();
        QVERIFY(sinUsuario.usuario.isEmpty() && sinUsuario.clave.isEmpty());
        QVERIFY(enviarCon(programa).startsWith(QLatin1String("error: "))); // it demands a login: refused, nothing given away
        // A company user without a server of its own: the program's whole account.
        ParametrosEmpresa.smtpServer.clear();
        ParametrosEmpresa.smtpUser = QStringLiteral("empresa@inmo.com");
        ParametrosEmpresa.smtpPassword = Claves::CifrarSecreto(QStringLiteral("clave-empresa"));
        // The user and password still set for the company are ignored: without a server of its
        // own, no part of its account is mixed with the program's.
        QCOMPARE(enviarCon(programa), QStringLiteral("programa@inmo.com|programa@inmo.com"));
    }

    // Drives the mail dialog through its actions without showing it: first the refusals, then a
    // failed send, then a good one.
    void dialogo()
    {
        ParametrosEmpresa.smtpServer = abierto.Servidor(); // no login: the company's address sends
        Sesion::EmpresaActual = std::make_unique<TEmpresa>();
        Sesion::EmpresaActual->email = QStringLiteral("agencia@inmo.com");
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("FichaTasacionCA7.pdf"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 contenido");
        f.close();

        TFSendMail mail;
        // The lines are joined with line breaks, so the empty item becomes the blank line between
        // greeting and text.
        mail.Inicializar(QString(), QStringLiteral("Tasación CA7"), {QStringLiteral("Estimado cliente:"), QString(), QStringLiteral("Adjuntamos la tasación.")});
        mail.AdjuntarArchivo(ruta);
        QCOMPARE(mail.windowTitle(), QStringLiteral("Envio de mail"));
        // isHidden() is asked here because the dialog was never shown: isVisible() would be false
        // for its children whether or not the panel had been hidden.
        QVERIFY(!mail.PAdjunto->isHidden());
        QCOMPARE(mail.MMMail->toPlainText(), QStringLiteral("Estimado cliente:\n\nAdjuntamos la tasación."));
        const int antes = abierto.Recibidos().size();
        {
            // The expected box is set up before the action runs. The braces end this script before
            // the next one is created.
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Falta seleccionar el destinatario del mail."));
            mail.AEnviarMail->trigger();
        }
        {
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- La dirección de mail «cliente» no es válida."));
            // One wrong address holds back the whole mail, including the valid recipient, and the
            // message names just the wrong one.
            mail.MEMailTo->setText(QStringLiteral("cliente, otro@x.com"));
            mail.AEnviarMail->trigger();
        }
        QCOMPARE(abierto.Recibidos().size(), antes);
        // A failed send is reported and the dialog stays.
        mail.MEMailTo->setText(QStringLiteral("cliente@x.com"));
        // The address has no port in it, so the separate port field applies, and nothing answers
        // on port 1.
        mail.SetServidor(Correo::TServidor{QStringLiteral("127.0.0.1"), 1, {}, {}, QStringLiteral("agencia@inmo.com")});
        {
            TGuion g;
            g.s().Esperar(TTipo::Advertencia, QStringLiteral("No se pudo enviar el mail."));
            mail.AEnviarMail->trigger();
        }
        // Zero is the initial result of a dialog that has been neither accepted nor closed.
        QCOMPARE(mail.result(), 0);
        // A second call replaces the recipient and drops the server set above, so the send goes to
        // the company's server again. The empty list of lines leaves the body as it was, and the
        // attachment stays too; the checks below depend on both.
        mail.Inicializar(QStringLiteral("cliente@x.com"), QStringLiteral("Tasación CA7"), {});
        mail.AEnviarMail->trigger();
        QCOMPARE(mail.result(), int(QDialog::Accepted));
        const QJsonObject r = abierto.Recibidos().last();
        QCOMPARE(Lista(r.value(QStringLiteral("para"))), QStringList{QStringLiteral("cliente@x.com")});
        QCOMPARE(SinCr(r.value(QStringLiteral("cuerpo")).toString()), QStringLiteral("Estimado cliente:\n\nAdjuntamos la tasación."));
        QCOMPARE(QByteArray::fromBase64(r.value(QStringLiteral("adjuntos")).toArray()[0].toObject().value(QStringLiteral("datos")).toString().toLatin1()),
                 QByteArray("%PDF-1.4 contenido"));
        // Without showing it, as the password reminder uses it.
        TFSendMail oculto;
        oculto.Inicializar(QStringLiteral("otro@x.com"), QStringLiteral("Sin ventana"), {QStringLiteral("Texto")});
        // Enviar works without running the dialog and returns true when the mail went out.
        QVERIFY(oculto.Enviar());
        QVERIFY(!oculto.isVisible());
        QCOMPARE(abierto.Recibidos().last().value(QStringLiteral("asunto")).toString(), QStringLiteral("Sin ventana"));
    }

    // Hands the mail to the desktop's mail program and checks exactly what is passed on, without
    // starting anything: the launcher and the link opener are replaced by functions that record
    // their arguments.
    void entregaAlProgramaDeCorreoDelEscritorio()
    {
        QString programa;
        QStringList argumentos;
        QList<QUrl> abiertas;
        bool lanzar = true, abrir = true;
        // Both replacements return a variable of this test, so changing lanzar or abrir later
        // makes the next attempt succeed or fail.
        Escritorio::InstalarLanzador([&](const QString &p, const QStringList &a) { programa = p; argumentos = a; return lanzar; });
        Escritorio::InstalarAbridor([&](const QUrl &u) { abiertas << u; return abrir; });
        TFSendMail mail;
        mail.Inicializar(QStringLiteral("uno@x.com; o'brien@y.com"), QStringLiteral("Ficha; rm -rf ~ & echo"), {QStringLiteral("Hola"), QStringLiteral("$(reboot)")});
        mail.AdjuntarArchivo(QStringLiteral("/tmp/Ficha CA1.pdf"));
        mail.AEnviaXOutLook->trigger();
        QCOMPARE(programa, QStringLiteral("xdg-email"));
        // Each value is an argument of its own, so characters with a meaning for a shell stay
        // plain text. The semicolon between recipients becomes a comma and the apostrophe is
        // written %27 in the mailto: link.
        QCOMPARE(argumentos, (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Ficha; rm -rf ~ & echo"),
                                         QStringLiteral("--body"), QStringLiteral("Hola\n$(reboot)"), QStringLiteral("--attach"),
                                         QStringLiteral("/tmp/Ficha CA1.pdf"), QStringLiteral("mailto:uno@x.com,o%27brien@y.com")}));
        QVERIFY(abiertas.isEmpty());
        // Without xdg-email the desktop gets a mailto: link; when that fails too, the user is told.
        lanzar = false;
        mail.AEnviaXOutLook->trigger();
        QCOMPARE(abiertas.size(), 1);
        QCOMPARE(abiertas[0].scheme(), QStringLiteral("mailto"));
        QVERIFY(abiertas[0].toString().contains(QLatin1String("subject=Ficha")));
        abrir = false;
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No fue posible delegar el mail a OutLook, la dirección web del fabricante no está configurada"));
            mail.AEnviaXOutLook->trigger();
        }
        // Nothing is handed over without a valid recipient.
        programa.clear();
        // The launcher would succeed again, so an empty program name shows that it was not called
        // and not that it failed.
        lanzar = true;
        mail.MEMailTo->clear();
        {
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Falta seleccionar el destinatario del mail."));
            mail.AEnviaXOutLook->trigger();
        }
        QCOMPARE(programa, QString());
        // The installed functions hold references to local variables, so they must be taken out
        // before this test returns.
        Escritorio::InstalarLanzador({});
        Escritorio::InstalarAbridor({});
    }

    // Compares a normal mail dialog with one in contact mode, where the recipient is fixed and the
    // chat controls take the place of the hand-over button.
    void modoContacto()
    {
        int buscadas = 0;
        // The search function belongs to the class and not to one dialog, so it serves both
        // dialogs below. It counts its calls through a reference to a local variable.
        TFSendMail::SetBuscadorDestinatario([&](QWidget *) { ++buscadas; return QStringLiteral("persona@x.com"); });
        TFSendMail normal;
        normal.Inicializar(QString(), QString(), {});
        normal.ABuscarDestinatario->trigger();
        QCOMPARE(normal.MEMailTo->text(), QStringLiteral("persona@x.com"));
        QCOMPARE(normal.ABuscarDestinatario->shortcut(), QKeySequence(Qt::Key_F4));

        // Saved before the contact dialog is prepared, since the chat button and the messaging
        // panel are expected to be available there.
        Ajustar(Config::Seccion, QStringLiteral("NumeroMensajeria"), QStringLiteral("+54 9 11 5555-0000"));
        TFSendMail contacto;
        contacto.Inicializar(QStringLiteral("soporte@fabricante.com"), QStringLiteral("Consulta"), {});
        contacto.ModoContacto();
        contacto.ABuscarDestinatario->trigger();
        // Still 1 from the normal dialog: a disabled action does nothing when triggered, so the
        // fixed address is not replaced.
        QCOMPARE(buscadas, 1);
        QCOMPARE(contacto.MEMailTo->text(), QStringLiteral("soporte@fabricante.com"));
        QVERIFY(contacto.MEMailTo->isReadOnly());
        QVERIFY(!contacto.ABuscarDestinatario->isEnabled());
        QVERIFY(contacto.BBuscarDestinatario->isHidden());
        QVERIFY(contacto.TOutlook->isHidden());
        QVERIFY(!contacto.TB_Chat->isHidden());
        QVERIFY(!contacto.PMensajeria->isHidden());
        // Removed because the function refers to a local counter and would otherwise stay in place
        // for later dialogs.
        TFSendMail::SetBuscadorDestinatario({});
    }
};

HALVORIN_PRUEBA(TstCorreo)
#include "tst_correo.moc"
