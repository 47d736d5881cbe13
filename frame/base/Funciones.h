#pragma once
// Common helpers and name lookups shared by every window and report.
#include "base/Currency.h"
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QAbstractItemModel;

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
// A number in C notation ("-1234.5") written with `decimal` as its decimal
// separator and the other one grouping its thousands ("-1.234,5"): how every
// amount and rate of the program reads.
QString NumeroConSeparadores(const QString &numeroC, QChar decimal);
QString FormatearEntero(qint64 numero);
// A number as a person types it, read the same whatever the locale: "." and
// "," both serve as the decimal separator; when both appear the last one is
// the decimal separator and the other only groups thousands (groups of three
// digits), and one of them repeated only groups thousands ("1.500.000").
// Spaces are ignored; a leading sign is kept. Returns the number in C
// notation ("-1500.5"), or an empty text when it is not a number (letters,
// exponents, badly placed separators).
QString NumeroNormalizado(const QString &texto);
// The same for a box that shows `decimales` decimals, fewer than three: a lone
// separator followed by exactly three digits groups thousands ("1.500" is
// 1500, as people write it; "0,125" stays a fraction), so that no typed
// digit is lost and the magnitude is the one meant.
QString NumeroNormalizado(const QString &texto, int decimales);
// The same text read exactly as money; false when it is not a number.
bool LeerImporte(const QString &texto, Currency &importe);
QString CompletarConCeros(const QString &texto, int longitud);
QString CompletarIzquierda(const QString &texto, int longitud, QChar caracter);
QString NombreDeDia(const QDate &fecha);
QString MesEnLetras(int mes);
QString FechaLarga(const QDate &fecha);
// dd/MM/yyyy (empty for a null date), written digit by digit: grids and
// reports write one per row, where the general formatter reads its pattern
// again each time.
QString FechaCorta(const QDate &fecha);
QString HoraActual();
bool EmailValido(const QString &texto);
// A title made fit to propose as a file name: trimmed, with the characters
// a file name cannot hold ('/', '\\', ':', '*', '?', '"', '<', '>', '|' and
// control characters) turned into '-' ("Ventas 01/2024" -> "Ventas 01-2024").
QString NombreDeArchivoLimpio(const QString &titulo);
// Why `nombre` (a file's name, without its folder) will not do as the name
// of a file the user saves: empty, only dots, a character some file system
// refuses or reads as a wildcard ("*"), a space at either end or a dot at
// the end, a name Windows keeps for a device ("con"), too long. Empty when
// it will do. `extension` (without the dot) is the one the dialog added, so
// "*.pdf" and ".pdf" are judged as "*" and "".
QString MotivoNombreDeArchivo(const QString &nombre, const QString &extension = {});

// Database values read the same from both engines (SQLite keeps dates as
// text and Booleans as integers).
QString ComoTexto(const QVariant &v);
// An integer column read in place as each engine hands it over (an int from
// the server, a 64-bit integer from the embedded one); null -> 0; any other
// type through the general conversion, which costs more than the rest of a
// row read by a report.
int ComoEntero(const QVariant &v);
bool ComoBool(const QVariant &v);
QDate ComoFecha(const QVariant &v);       // Null -> null date
QDateTime ComoFechaHora(const QVariant &v);

// Datasets.
// Sum of a column of a model, skipping Null; 0 for an empty model.
Currency GetTotalCampo(const QAbstractItemModel *modelo, int columna);
void SumarCampo(const QAbstractItemModel *modelo, int columna, Currency &total);
