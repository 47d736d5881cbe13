#pragma once
// Common helpers and name lookups shared by every window and report.
#include "Currency.h"
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QAbstractItemModel;
class QSqlQuery;
class TConsulta;

// Values and texts.
QVariant NVL(const QVariant &valor, const QVariant &porDefecto); // Null -> default; "" stays ""
QString BoolASiNo(const QVariant &valor);
bool EsNuloOVacio(const QVariant &valor);
bool TieneTexto(const QString &texto);
inline QChar Comilla() { return QLatin1Char('\''); }
int GetAnio(const QDate &fecha);
// "#,##0" plus "." and decimales zeros, with the separators of QLocale()
// (the machine's regional settings unless the program set another default).
QString FormatearImporte(Currency importe, int decimales);
QString FormatearEntero(qint64 numero);
QString CompletarConCeros(const QString &texto, int longitud);
QString CompletarIzquierda(const QString &texto, int longitud, QChar caracter);
QString NombreDeDia(const QDate &fecha);
QString MesEnLetras(int mes);
QString FechaLarga(const QDate &fecha);
QString HoraActual();
bool EmailValido(const QString &texto);

// Database values read the same from both engines (SQLite keeps dates as
// text and Booleans as integers).
QString ComoTexto(const QVariant &v);
bool ComoBool(const QVariant &v);
QDate ComoFecha(const QVariant &v);       // Null -> null date
QDateTime ComoFechaHora(const QVariant &v);

// Datasets and queries.
// Sum of a column of a model, skipping Null; 0 for an empty model.
Currency GetTotalCampo(const QAbstractItemModel *modelo, int columna);
void SumarCampo(const QAbstractItemModel *modelo, int columna, Currency &total);
void SetParamEmpresa(TConsulta &consulta);
void SetParamEmpresa(QSqlQuery &consulta);
// Audit columns of a row about to be written: fechaAlta (mode 'A') or
// fechaMod (any other), then idUsuario, idEmpresa and estado (the mode).
void SetCamposAuditoria(QVariantMap &fila, QChar modo);
// The highest value of a column (0 for an empty table). Only names written
// in the program are accepted (letters, digits, '_'); they are quoted.
int GetMaxId(const QString &campo, const QString &tabla);
int GetMaxIdUsuario(const QString &campo, const QString &tabla);
// Quotes an identifier after checking it is a plain name; raises otherwise.
QString IdentificadorSQL(const QString &nombre);

// Machine and network.
bool HayConexionInternet();
// HTTP GET: trims the URL (its case is kept), puts "http://" in front when it
// has no scheme, refuses schemes other than http and https, follows
// redirects, and gives up after the connect and total time-outs. Returns the
// HTTP status (0 when no answer came); datos holds the body only on 200.
// The window stays painted while it waits, but takes no user input.
// An empty URL raises EZupel("No URL specified").
int DescargarURL(const QString &url, QByteArray &datos);

// Name lookups.
QString GetNombreMoneda(int idMoneda);
QString GetNombreLocalidad(int idLocalidad);
QString GetNombreProvincia(int idProvincia);
QString GetDescripcionCondicionIva(const QString &codigo);
bool UsaFacturacionElectronica(const QString &codigo);
bool ExisteEnteFiscal(int idEmpresa);
