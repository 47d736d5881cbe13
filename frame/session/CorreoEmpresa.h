#pragma once
// The mail account a company sends with, from its settings.
#include "net/Correo.h"

namespace Correo {
// The company's account. A blank smtpServer means the program's whole
// account (section "Correo"); a company server with a blank smtpUser is used
// without logging in, with the company's e-mail as sender (EZupel when it
// has none): the program's password only ever goes to the program's server.
TServidor ServidorDeEmpresa();
}
