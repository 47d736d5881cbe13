#pragma once
// Outgoing mail over SMTP (libcurl): one plain-text message with at most one
// attached file. STARTTLS is used whenever the server offers it, port 465
// (or an "smtps://" server) speaks TLS from the start, and certificates are
// always checked. Addresses are validated one by one and a subject can never
// carry a line break into the headers. The dialog that writes a mail is
// TFSendMail (windows/SendMail.h); the company's account is chosen in
// session/CorreoEmpresa.h.
//
// The mail account is the company's (Parametros: smtpServer, smtpUser,
// smtpPassword) or, when the company has none, the program's own, from
// section "Correo" of Halvorin.ini: Servidor, Puerto ("25"), Usuario, Clave
// (no default; kept encrypted, a value typed in the clear is encrypted in
// place on first use) and Remitente (the sender; Usuario when empty).
#include <QString>
#include <QStringList>

namespace Correo {
inline const QString Seccion = QStringLiteral("Correo");

struct TServidor {
    QString servidor;  // host name or address; "host:port" and "smtp(s)://host:port" are accepted too
    int puerto = 25;
    QString usuario;   // empty: no authentication
    QString clave;
    QString remitente; // sender address
};

struct TMensaje {
    QString destinatarios; // as typed: addresses separated by ',' or ';'
    QString asunto;
    QString cuerpo;
    QString adjunto;       // path of the attached file; empty for none
};

// One address, nothing else (no name, no control characters).
bool DireccionValida(const QString &direccion);
// Splits the recipients text at ',' and ';'; `invalidas` receives the parts
// that are not valid addresses. Empty parts are skipped.
QStringList SepararDestinatarios(const QString &texto, QStringList *invalidas = nullptr);

// Sends on the calling thread. Returns an empty text when the server took
// the message, otherwise the reason (in Spanish or libcurl's words).
QString Enviar(const TServidor &servidor, const TMensaje &mensaje);
// The same on a worker thread while the user-interface thread keeps painting.
QString EnviarSinBloquear(const TServidor &servidor, const TMensaje &mensaje);

// The program's own account (section "Correo").
TServidor ServidorDelPrograma();
void GuardarClaveDelPrograma(const QString &clave);
}
