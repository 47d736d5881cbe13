#pragma once
// The server's client library, reached at run time: a program working on the
// embedded database never loads it (nor the libraries it brings along: TLS,
// Kerberos, LDAP) at its start. A server connection has it loaded already,
// through the server's Qt driver, so looking it up then costs nothing.
#include <libpq-fe.h>

// The library's functions the program calls.
#define HALVORIN_FUNCIONES_LIBPQ(X) \
    X(PQcancel) X(PQclear) X(PQerrorMessage) X(PQfname) X(PQfreeCancel) X(PQfreemem) X(PQftype) \
    X(PQgetCancel) X(PQgetResult) X(PQgetisnull) X(PQgetlength) X(PQgetvalue) X(PQnfields) \
    X(PQresultErrorField) X(PQresultErrorMessage) X(PQresultStatus) X(PQsendQueryParams) \
    X(PQsetSingleRowMode) X(PQstatus) X(PQunescapeBytea)

namespace Libpq {
struct TFunciones {
#define HALVORIN_LIBPQ_CAMPO(f) decltype(&::f) f = nullptr;
    HALVORIN_FUNCIONES_LIBPQ(HALVORIN_LIBPQ_CAMPO)
#undef HALVORIN_LIBPQ_CAMPO
};
// The library's functions, looked up once; raises EZupel when the library
// or one of them is missing.
const TFunciones &Funciones();
}
