#pragma once
// The mail account a company sends with, from its settings.
#include "net/Correo.h"

namespace Correo {
// The company's account, falling back to the program's: the server when
// smtpServer is blank, the account and its password when smtpUser is blank.
TServidor ServidorDeEmpresa();
}
