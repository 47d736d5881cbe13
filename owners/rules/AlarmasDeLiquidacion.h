#pragma once
// Settlement alarms: reminders the agency attaches to an owner, shown when a
// settlement of that owner is generated for the month they are due in.
//
// An alarm concerns one contract or every contract of the owner. "Every
// contract" is stored as NULL in idAlquiler (the column keeps its foreign
// key to Alquileres); the rules and windows speak -1 for it.
//
// An alarm is due for a month M, a year Y and the contracts C of a
// settlement when it is active, of the owner, for every contract or for one
// in C (an empty C leaves only the "every contract" ones), and either repeats
// from a month on or before Y*12+M, or does not repeat and is of exactly M/Y.
// The months are compared as year*12+month, so a repeating alarm from June
// 2024 is due in every later month, May 2025 included.
//
// The owner's list keeps its alarms as cached rows; the accept writes every
// pending change in one transaction.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

class TFilasEnCache;

// The alarm dialog: a new alarm or the list's row changed.
enum class TModoAlarmaLiquidacionABM { Alta, Modificacion };

namespace AlarmasDeLiquidacion {
inline constexpr int TodosLosAlquileres = -1;
inline constexpr int LargoDetalle = 255;
inline const QString TextoTodos = QStringLiteral("Aplica a todos los alquileres");
inline const QString OpcionTodos = QStringLiteral("  -- APLICA A TODOS SUS ALQUILERES --");

// One alarm as its dialog gathers it.
struct TAlarma {
    int idAlarma = 0;                    // the kind (Alarmas), 0 none chosen
    QString descTipo;                    // the kind's description, for display
    QString detalle;
    int idAlquiler = TodosLosAlquileres;
    int mesInicial = 1;                  // 1-12
    int anioInicial = 1900;
    bool repetir = false;
    bool activa = true;
};

// The list's columns: "Alarma" (the kind), "Detalle", "Activa" ("Sí"/"No"),
// "Alquiler" ("Aplica a todos los alquileres", or "( code)address" of the
// contract's property, filled when the rows are read: a row added or changed
// in memory shows it empty until the list is read again).
void Configurar(TFilasEnCache &filas);
// Every alarm of the owner, active or not, in the order they were made.
void Cargar(TFilasEnCache &filas, int idPropietario, QSqlDatabase db = {});
// The alarms of the owner due for the month, year and contracts.
void CargarActivas(TFilasEnCache &filas, int idPropietario, int mes, int anio, const QList<int> &alquileres,
                   QSqlDatabase db = {});
// Whether any alarm of the owner is due (the rule above). Each contract id is
// bound to a placeholder of its own.
bool HayAlarmasActivas(int idPropietario, int mes, int anio, const QList<int> &alquileres, QSqlDatabase db = {});
// The due alarms' SQL for that many contract ids (placeholders :alquiler0 ..
// :alquilerN-1 beside :idPropietario, :mes, :anio and :periodo); the ids
// themselves never enter the text.
QString SQLActivas(int cantidadAlquileres);

// The values a row of the list takes from the dialog (the detail cut at its
// column's length; -1 stored as NULL).
QVariantMap Fila(int idPropietario, const TAlarma &alarma);
// A row of the list as the dialog shows it.
TAlarma Alarma(const TFilasEnCache &filas, int fila);

// Writes every pending change of the list in one transaction (or inside the
// caller's); after the commit the rows as written become the loaded ones.
// Raises EZupel; the rows stay pending after a failure.
void Aplicar(TFilasEnCache &filas);

// The contracts the dialog offers: every contract (-1) first, then the
// owner's active contracts as "( code) type En address".
QList<QPair<int, QString>> AlquileresDelPropietario(int idPropietario, QSqlDatabase db = {});
// The refusal of an accept without a kind (empty with one chosen).
QString Validar(const TAlarma &alarma);
}
