#pragma once
// An agenda event and what both agendas do with it: read it, save it in one
// transaction, finish it, delete it with its derivations, and the rows their
// lists show. Dates are dates; weekdays (Sunday first), week bounds and day
// differences are worked out here from the dates, never by the database,
// because the engines number weekdays differently.
#include "clients/rules/BuscarInmueble.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace EstadoEvento {
constexpr int Pendiente = 1, Finalizado = 2, Cancelado = 3, Derivada = 4;
}
namespace EstadoDerivacion {
constexpr int Pendiente = 1, Finalizado = 2, Cancelado = 3, Derivada = 4, Devuelta = 5;
}

struct TEvento {
    int idEvento = 0;
    QDate fecha;
    QString hora; // "HH:MM"; empty: all day (stored as null)
    QString descripcion;
    int idPersona[4] = {0, 0, 0, 0}; // 0: none (stored as null)
    int idInmueble = 0;              // 0: none (stored as null)
    int idEstado = EstadoEvento::Pendiente;
    QString detalle;
    int idUsuario = 0; // the user the event is assigned to
};

// One row of an agenda list. In the week view a day without events has one
// placeholder row (idEvento 0, idEstado -1).
struct TFilaAgenda {
    int idEvento = 0;
    QDate fecha;
    QString hora;
    QString descripcion;
    int idEstado = -1;
    QString usuario;
    QString persona;
    QString estadoTexto;
    int dias = 0;      // from today to the event's date
    int diaSemana = 0; // 1 Sunday ... 7 Saturday
    QString nombreDia;
    QString inmueble; // the property's internal description, when asked for
    bool EsMarcador() const { return idEvento == 0; }
};

struct TUsuarioAgenda {
    int idUsuario = 0;
    QString nombre;
};

namespace Eventos {
inline const QString MensajeFaltaDescripcion = QStringLiteral("- Falta indicar la descripción del evento.");
inline const QString MensajeNoSeleccion = QStringLiteral("No seleccionó ningún evento.");
inline const QString MensajeFinalizado = QStringLiteral("Se finalizó el evento correctamente.");

// The event of the current company. Raises EZupel when there is none.
TEvento Cargar(int idEvento);
// Validation lines of a save.
QStringList Validar(const TEvento &e);
// 'A' and 'C' insert a new row (returns its id), 'M' updates every column of
// the row; inside the caller's transaction. Empty persons, property and hour
// are stored as null in every mode.
int Escribir(QChar modo, const TEvento &e);
// The same in a transaction of its own.
int Guardar(QChar modo, const TEvento &e);
// A task received from another user copied into the current user's agenda:
// same title, persons, property and details; today, now, pending.
TEvento CopiaParaTarea(const TEvento &origen, const QDate &hoy, const QString &hora);

// The event with its derivations and their answer history, in one transaction.
void Eliminar(int idEvento);
void Finalizar(int idEvento);
// Finishes each event in one transaction, each inside a savepoint of its own,
// so a failing event undoes only itself. Returns how many failed.
int FinalizarTodos(const QList<int> &idsEventos);
QString MensajeFinalizarTodos(int fallidos);

// "Pendiente", "Finalizado", "Cancelado", "Derivada", "No Definido".
QString TextoEstado(int idEstado);
// 1 Sunday ... 7 Saturday.
int DiaSemana(const QDate &fecha);
QString NombreDiaSemana(int diaSemana);
// The Sunday-to-Saturday week that holds the date.
QPair<QDate, QDate> Semana(const QDate &fecha);
// The current time as "HH:MM".
QString HoraAhora();

// How a list names a pending event: always "Pendiente", always "Vencido"
// (the overdue list), or "Vencido" only before today.
enum class TTextoPendiente { Pendiente, Vencido, SegunFecha };
// The events of the current company that meet `condicion` (over alias E,
// with its bound values), in `orden`, with the assignee's and person 1's
// names, the state text, the days from `hoy` and the weekday; with the
// property's description when asked (joined, not read per row).
QList<TFilaAgenda> Listar(const QString &condicion, const QList<QPair<QString, QVariant>> &valores, const QString &orden,
                          const QDate &hoy, TTextoPendiente pendiente, bool conInmueble = false);

// The company's users ordered by name, without the current one when asked.
QList<TUsuarioAgenda> Usuarios(bool sinUsuarioActual);

// The property's internal description (TInmueble::DescripcionInterna) from
// its columns, each trimmed.
QString DescripcionInmueble(const QString &codigo, const QString &tipo, const QString &direccion, const QString &numero,
                            const QString &piso, const QString &dpto);
// The id of the current company's property with that code (any case), 0 when
// there is none. A new event ('A') only finds an available property.
int BuscarInmueblePorCodigo(const QString &codigo, QChar modo);
// How an event's property code is looked up: a new event (mode 'A') takes an
// available property (one with no state counts as available); the others
// keep whatever property they were recorded with, whatever its state now.
BuscarInmueble::TBusquedaPorCodigo BusquedaDeInmueble(QChar modo);
}
