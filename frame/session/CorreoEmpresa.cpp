#include "session/CorreoEmpresa.h"
#include "base/Claves.h"
#include "base/Error.h"
#include "session/Globales.h"

Correo::TServidor Correo::ServidorDeEmpresa()
{
    const TParametros &p = ParametrosEmpresa;
    // Without a server of its own the company mails through the program's
    // account, whole: a company user or password never travels to the
    // program's server.
    if (p.smtpServer.trimmed().isEmpty()) return ServidorDelPrograma();
    TServidor s;
    s.servidor = p.smtpServer.trimmed();
    s.puerto = 25;
    s.usuario = p.smtpUser.trimmed();
    if (!s.usuario.isEmpty()) {
        s.clave = Claves::DescifrarSecreto(p.smtpPassword);
        s.remitente = s.usuario;
        return s;
    }
    // The company's server without a user: no login at all, and the
    // program's password is never handed to it. The sender is the company's
    // own address.
    const auto empresa = EmpresaActual();
    s.remitente = empresa ? empresa->email.trimmed() : QString();
    if (!DireccionValida(s.remitente))
        throw EZupel(QStringLiteral("El servidor de correo de la empresa no tiene usuario y la empresa no tiene un e-mail "
                                    "válido para usar como remitente. Complete el usuario del correo en Parámetros."));
    return s;
}
