#include "session/CorreoEmpresa.h"
#include "base/Claves.h"
#include "session/Globales.h"

Correo::TServidor Correo::ServidorDeEmpresa()
{
    const TParametros &p = ParametrosEmpresa;
    const bool sinServidor = p.smtpServer.trimmed().isEmpty();
    const bool sinCuenta = p.smtpUser.trimmed().isEmpty();
    if (sinServidor && sinCuenta) return ServidorDelPrograma();
    TServidor s;
    TServidor programa;
    if (sinServidor || sinCuenta) programa = ServidorDelPrograma();
    s.servidor = sinServidor ? programa.servidor : p.smtpServer.trimmed();
    s.puerto = sinServidor ? programa.puerto : 25;
    if (sinCuenta) {
        s.usuario = programa.usuario;
        s.clave = programa.clave;
        s.remitente = programa.remitente;
    } else {
        s.usuario = p.smtpUser.trimmed();
        s.clave = Claves::DescifrarSecreto(p.smtpPassword);
        s.remitente = s.usuario;
    }
    return s;
}
