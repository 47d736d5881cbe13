#pragma once
// Scheduled concepts: an extra charge (or, with a negative amount, a credit)
// that the agency sets for a month and year of a contract. The payment of
// that month adds it as a line and marks it applied (idPagoAplicado); an
// applied concept is neither changed nor deleted.
//
// Here live:
// - the checks of the concept dialog, which the owner concepts share (the
//   tenant side switches on the paid-month check, the owner side the
//   settled-month check);
// - the concepts of one contract as its list changes them in memory, with
//   the cash movements a new concept asks for, all written on accept in one
//   transaction (the concepts first, then the cash rows through the shared
//   cash writer); a failure writes neither;
// - the company's report over tenant and owner concepts.
#include "base/Currency.h"
#include "base/TestigoDeVida.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/FilasEnCache.h"
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class TPlantillaSQL;

// The scheduled concept dialog: a new concept or the given one changed.
enum class TModoConceptoProgramadoABM { Alta, Modificacion };

namespace ConceptosProgramados {
inline constexpr int LargoDescripcion = 100;
// The amounts the dialog takes.
inline const Currency MontoMinimo = Currency::FromInt(-99999999);
inline const Currency MontoMaximo = Currency::FromInt(999999999);

inline const QString MesPagadoInquilino =
    QStringLiteral("- No es posible programar un concepto para un mes ya pagado por el inquilino.");
inline const QString MesLiquidadoPropietario =
    QStringLiteral("- No es posible programar un concepto para un mes ya liquidado al propietario.");
inline const QString FaltaConcepto = QStringLiteral("- Falta indicar el concepto.");
inline const QString FaltaMonto = QStringLiteral("- Falta indicar el monto.");
inline const QString NoEliminarAplicado = QStringLiteral("No se puede eliminar un concepto ya aplicado");
inline const QString NoModificarAplicado = QStringLiteral("No se puede modificar un concepto ya aplicado");
inline const QString PreguntaEliminarConCaja = QString::fromUtf8(
    "El concepto tiene un movimiento de caja que no se puede eliminar automáticamente.\r¿ Desea eliminar igualmente el concepto ?");
inline const QString NotaInquilino =
    QString::fromUtf8("IMPORTANTE: Por el momento no es posible trasladar estos conceptos a la liquidación del propietario.");
inline const QString SinAlquiler = QString::fromUtf8("No se seleccionó ningún alquiler.");
inline const QString Aplicado = QStringLiteral("Aplicado");
inline const QString NoAplicado = QString::fromUtf8("Aún no aplicado");

// What the concept dialog gathers.
struct TDatosConcepto {
    int mes = 1;  // 1-12
    int anio = 0;
    QString descripcion{};
    Currency monto{};
    bool incluirEnCaja = false; // "Generar movimiento de  caja"
    int idRecaudadora = -1;     // -1 none
};

struct TPeriodo {
    int mes = 0;
    int anio = 0;
};

// True when mes/anio comes after the reference: a later year, or the same
// year and a later month.
bool EsPeriodoPosterior(int mes, int anio, int mesReferencia, int anioReferencia);

// The last month the tenant paid: that of the contract's newest payment
// (the highest idPago, whatever its instalment number) when it is paid; the
// end of its range when it pays several months. Nothing when the newest
// payment is not paid, has no month, or there is none.
std::optional<TPeriodo> UltimoMesPagadoInquilino(int idAlquiler, QSqlDatabase db = {});

// True when an owner payment of the contract's tenant payments covers the
// month: from its first month and year to its last (the first when it has
// no end), across a year end too.
bool MesLiquidadoAlPropietario(int idAlquiler, int mes, int anio, QSqlDatabase db = {});

// Which checks of the dialog are on (both off unless the caller asks).
struct TControles {
    bool mesPagadoInquilino = false;
    bool mesLiquidadoPropietario = false;
};

// The dialog's refusals, one "- " line each, in the order the user reads
// them: paid month, settled month, concept, amount; empty when it can be
// accepted. Beyond those, a text or an amount the columns cannot hold is
// refused with its own line (the dialog's boxes never let one through).
QStringList Validar(const TDatosConcepto &d, int idAlquiler, const TControles &controles, QSqlDatabase db = {});

// Whose concepts: the tenant's (ConceptosProgramadosInquilinos) or the
// owner's (ConceptosProgramadosPropietarios); both follow the same rules.
enum class TLado { Inquilino, Propietario };

// The concepts of one contract as its list shows and changes them.
// Changes stay in memory until Guardar; Cargar drops them. The model shows
// "Concepto", "Mes", "Año", "Monto", "Estado" and "Generó mov. caja".
class TConceptosDeAlquiler {
public:
    explicit TConceptosDeAlquiler(TLado lado = TLado::Inquilino);
    TLado Lado() const { return m_lado; }
    TConceptosDeAlquiler(const TConceptosDeAlquiler &) = delete;
    TConceptosDeAlquiler &operator=(const TConceptosDeAlquiler &) = delete;

    // The contract's concepts, latest year and month first; only those not
    // yet applied when asked. Pending changes are dropped.
    void Cargar(int idAlquiler, bool soloPendientes, QSqlDatabase db = {});
    int IdAlquiler() const { return m_idAlquiler; }

    TFilasEnCache &Modelo() { return m_filas; }
    int Filas() const { return m_filas.Filas(); }
    TDatosConcepto Datos(int fila) const;
    bool EstaAplicado(int fila) const;
    bool GeneroMovimientoCaja(int fila) const;

    // A new pending concept. With incluirEnCaja a cash row waits beside it:
    // dated now, its concept the contract's description followed by the
    // concept's, an entry of the amount when above 0, otherwise an exit of
    // the amount negated. Returns the new row.
    int Agregar(const TDatosConcepto &d, const QString &descripcionAlquiler);

    // Why a row cannot be changed (empty when it can).
    QString MotivoNoModificable(int fila) const;
    // Changes a row. A concept that already generated its cash movement
    // keeps it as it is (the movement is not rewritten); one that had none
    // and now asks for it gets its cash row as Agregar gives it.
    void Modificar(int fila, const TDatosConcepto &d, const QString &descripcionAlquiler);

    // What deleting a row takes: refused (applied), a question (it generated
    // a cash movement, which stays in the cash book), or nothing.
    enum class TBaja { Permitida, Aplicado, ConMovimientoDeCaja };
    TBaja Baja(int fila) const;
    // Removes the row (and, for one not written yet, the cash row waiting
    // beside it).
    void Eliminar(int fila);

    bool HayCambios() const;
    // The cash rows waiting for the accept, in the order they were asked.
    QList<EntradaSalida::TMovimientoCaja> MovimientosPendientes() const;

    // Writes the concept changes, then the cash rows, in the transaction
    // open on the program's connection (or one of its own). A concept applied
    // meanwhile by another user is refused with NoModificarAplicado or
    // NoEliminarAplicado. Raises EZupel; after a failure everything is still
    // pending and a retry writes it all again.
    void Aplicar();
    // After the commit: what Aplicar wrote becomes the loaded state.
    void Confirmado();
    // Aplicar in one transaction of its own (or the caller's), Confirmado
    // when that one commits.
    void Guardar();

private:
    struct TCajaPendiente {
        int marca = 0;
        EntradaSalida::TMovimientoCaja movimiento;
    };
    int Marca(int fila) const;
    void QuitarCaja(int marca);
    // The stored concepts whose cash movement is in the cash book.
    void RecordarMovimientos();
    EntradaSalida::TMovimientoCaja Movimiento(const TDatosConcepto &d, const QString &descripcionAlquiler) const;

    TLado m_lado;
    QString m_tabla;
    TFilasEnCache m_filas;
    int m_idAlquiler = 0;
    QList<TCajaPendiente> m_caja;
    QList<int> m_modificados; // loaded concepts changed or deleted, by id
    QList<int> m_eliminados;
    QSet<int> m_conMovimiento;
    int m_ultimaMarca = 0;
    TTestigoDeVida m_vida;
};

// ---- Report ----

enum class TCorrespondeA { Todos, Inquilinos, Propietarios };
struct TFiltroInforme {
    bool aplicableEn = false; // only the chosen month and year
    int mes = 0;
    int anio = 0;
    bool soloPendientes = false;
    TCorrespondeA correspondeA = TCorrespondeA::Todos;
};
// The report's SQL for the filter: the company's tenant concepts
// ("Inquilino") and owner concepts ("Propietario"), each with its contract's
// folder number, latest year and month first. Columns CorrespondeA,
// idConcepto, idAlquiler, numCarpeta, descripcion, mes (the number: the
// month's name is the grid's), anio, monto, idPagoAplicado, Estado. With the
// search placeholder, over the columns of the alias X.
QString SQLInforme(const TFiltroInforme &f);
// Its parameters (the company, and the month and year when they filter).
QVariantMap ParametrosInforme(const TFiltroInforme &f);
// The columns the report's search may look in, and their captions.
QStringList CamposBusquedaInforme();
QStringList DescripcionesBusquedaInforme();
// The sum of monto over the rows the template gives as it stands (its
// search included), exact to the ten-thousandth on both engines.
Currency TotalInforme(const TPlantillaSQL &plantilla, QSqlDatabase db = {});

// One report row as read by Informe.
struct TFilaInforme {
    QString correspondeA;
    int idConcepto = 0;
    int idAlquiler = 0;
    int numCarpeta = 0;
    QString descripcion;
    int mes = 0;
    QString nombreMes;
    int anio = 0;
    Currency monto;
    bool aplicado = false;
};
struct TInforme {
    QList<TFilaInforme> filas;
    Currency total;
};
// Every row of the report at once, with the month names and the total.
TInforme Informe(const TFiltroInforme &f, QSqlDatabase db = {});
}
