#pragma once
// The rules of a temporary rental (a stay of some nights charged by the
// day): its figures, the entry and exit times, the payment and service
// lines kept in memory until the save, the state changes and the save,
// which writes the stay and its lines in one transaction. A stay never
// touches the property's own state.
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TInmueble;

namespace AlquilerTemporalABM {
struct TDatosEstadia {
    int idAlquiler = 0;
    int idInmueble = 0;
    QString codigoInmueble;
    int idInquilino = 0;   // main client; 0 blank
    int idPropietario = 0; // the property's owner when saved
    int idEstado = 1;
    QDate fechaUltimoEstado;
    QDate fechaReserva, fechaInicio, fechaFin;
    QString horaInicio = QStringLiteral("10:00"), horaFin = QStringLiteral("10:00");
    Currency precioDia;
    int idMoneda = 0;
    Currency porcComisionInmo;
    std::optional<int> cantOcupantes, cantMayores, cantMenores;
    QString obs;
};

// The figures of a stay, the same in the dialog and in the list.
struct TFiguras {
    int noches = 0;
    Currency subTotal, servicios, total, pagado, saldo, comisionDia;
};
// Whole days from entry to exit (0 when the exit is not after the entry).
int Noches(const QDate &ingreso, const QDate &egreso);
TFiguras Figuras(Currency precioDia, Currency porcComision, int noches, Currency servicios, Currency pagado);
TFiguras Figuras(const TDatosEstadia &d, const TFilasEnCache &servicios, const TFilasEnCache &pagos);

// A new stay: reserved and entering today, leaving tomorrow (one night).
TDatosEstadia DatosNuevos(const QDate &hoy = QDate::currentDate());
// A changed entry date moves the exit to the next day.
void CambiarIngreso(TDatosEstadia &d, const QDate &ingreso);
// Only a real time of day, "hh:mm" 00:00 to 23:59.
bool HoraValida(const QString &hora);
// The terms of the property's temporary-rent operation, for a new stay.
void TomarOperacion(TDatosEstadia &d, const TInmueble &inmueble);
// A property is available for a stay from `ingreso` to `egreso` when it is
// neither rented nor sold and no other reserved or occupied stay of it
// shares a night with this one (one stay may leave on the day the next one
// enters); finished and cancelled stays never stand in the way, nor does the
// stay being changed itself (`idAlquiler`, 0 for a new one). MotivoNoDisponible
// says why not, one line; empty when the property is available.
QString MotivoNoDisponible(int idInmueble, const QDate &ingreso, const QDate &egreso, int idAlquiler);
bool InmuebleDisponible(int idInmueble, const QDate &ingreso, const QDate &egreso, int idAlquiler);
// "El inmueble seleccionado no está disponible para alquilar"
QString NoDisponible();

TDatosEstadia CargarDatos(int idAlquiler);

// Payment and service lines.
struct TListas {
    TFilasEnCache pagos;
    TFilasEnCache servicios;
    TListas();
    void Cargar(int idAlquiler);
};
// A payment line: the stay's percentage when it is settled to the owner,
// 100 (all for the agency) when not. The time is now.
QVariantMap FilaPago(QChar modo, const QDate &fecha, const QString &descripcion, Currency monto, bool liquidar,
                     Currency porcComision);
QVariantMap FilaServicio(QChar modo, const QString &descripcion, Currency monto);
// The refusal for a line an owner settlement already took; empty when free.
QString ControlarPagoLiquidado(const QVariantMap &fila, bool eliminar);
// The line dialog's check.
QStringList ValidarLinea(const QString &descripcion);

QStringList Validar(const TDatosEstadia &d);

// A state change chosen in the list, and what the dialog shows for it.
enum class TCambioEstado { Ocupar, Finalizar, Cancelar };
struct TPreset {
    int idEstado;
    QString titulo;
    QString leyenda;
};
TPreset Preset(TCambioEstado cambio);

// The whole save in one transaction ('A' new, 'M' modify, 'C' state change
// to d.idEstado on d.fechaUltimoEstado). A new stay, or a reserved or
// occupied one whose dates changed, is checked again for availability inside
// the transaction with the property's row held, so two users cannot book
// overlapping stays at the same moment. Returns the stay's id; raises
// EValidacion with Validar's lines or EZupel, writing nothing, on a failed
// check or a database error. The lists are confirmed when it commits.
int Guardar(QChar modo, const TDatosEstadia &d, TListas &listas);

// Removes the stay with its services and payments in one transaction.
void Eliminar(int idAlquiler);

QString Titulo(QChar modo);
// The concept of the stay's receipt.
QString ConceptoRecibo(const QString &tipo, const QString &direccion, const TDatosEstadia &d, const TFiguras &f);
}
