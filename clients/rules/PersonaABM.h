#pragma once
// The rules of the person editor: reading the person row of the current
// company, the row a new person starts with, the required fields, the save
// (the person and its pending follow-ups in one transaction) and the mail
// written to the person.
#include <QChar>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

class TFilasEnCache;

namespace PersonaABM {
inline const QString MensajeObligatorios =
    QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!");
// "Not specified" in the profession lists.
constexpr int SinProfesion = -2;
// The table the person's row is written to.
inline const QString Tabla = QStringLiteral("Personas");

// The columns of Personas (no row), for a new row's fields.
QSqlRecord Campos();
// The person's row (names in lower case, as every engine can give them),
// of the current company only. Raises EZupel
// "No se encontró la persona ..." for an id of nobody or of another company.
QVariantMap CargarFila(int idPersona);
// A new person: the company's country, province and locality, "CF".
QVariantMap FilaNueva();

// Name (trimmed), country and VAT condition are required.
bool Completa(const QVariantMap &fila);

// Writes the person ('A' insert, 'M' update of its editable columns) and its
// pending follow-ups, bound to its id, inside the caller's transaction.
// Returns the person's id (the new one for 'A').
int Escribir(QChar modo, QVariantMap fila, TFilasEnCache &seguimientos);
// The whole save in one transaction; after the commit the follow-ups become
// the stored state. Raises EZupel (everything rolled back, the follow-ups
// still pending, so a retry writes them all again).
int Guardar(QChar modo, const QVariantMap &fila, TFilasEnCache &seguimientos);

// Title of the editor for a mode and role caption ("Persona", "Garante"...).
QString Titulo(QChar modo, const QString &rol);
// The body of the mail to the person.
QStringList CuerpoMail(const QString &nombrePersona, const QString &emailEmpresa);
}
