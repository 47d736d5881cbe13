#pragma once
// TAlquiler: one rental contract in memory, the one place where the date and
// money rules of a contract live. The tenant payments, the owner payments,
// the contract list and the contract dialogs create one, load it by id, ask
// it and free it; nothing caches it, and callers ask it freely inside loops
// over months, so each rule that reads the database reads only the few
// columns it needs with one indexed query.
//
// The fields are a snapshot of the row as loaded (EstaRescindido, activo);
// GetIdRescision, EsAlquilerActivo and every rule that reads payments,
// expenses or concepts read the database again on each call.
//
// Contract month numbers start at 1 with the month of the first due date. A
// step adds a fixed amount to the base rent for months nroMesDesde to
// nroMesHasta and its cap replaces the contract's in those months; steps are
// read in the order they were created, and when two cover the same month the
// older one decides both the amount and the cap.
#include "base/Currency.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/Persona.h"
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QSqlRecord;

class TAjuste {
public:
    Currency monto;          // added to the base rent; not a percentage
    Currency topeFacturable; // replaces the contract's cap; 0 = no cap

    int GetNroMesDesde() const { return nroMesDesde; }
    int GetNroMesHasta() const { return nroMesHasta; }
    Currency GetTotalAlq() const { return totalAlq; }
    void SetNroMesDesde(int n) { nroMesDesde = n; }
    void SetNroMesHasta(int n) { nroMesHasta = n; }
    void SetTotalAlq(Currency t) { totalAlq = t; }
    bool Cubre(int nroMes) const { return nroMesDesde <= nroMes && nroMes <= nroMesHasta; }

private:
    int nroMesDesde = 0;
    int nroMesHasta = 0;
    Currency totalAlq; // base rent plus monto, kept for display
};

// The steps of a contract, in load order; the list owns them.
class TAjustes {
public:
    void Agregar(const TAjuste &a) { m_ajustes.push_back(a); }
    void Vaciar() { m_ajustes.clear(); }
    int Cantidad() const { return int(m_ajustes.size()); }
    const TAjuste &operator[](int i) const { return m_ajustes[size_t(i)]; }
    auto begin() const { return m_ajustes.begin(); }
    auto end() const { return m_ajustes.end(); }
    // The first step in list order that covers the month; null when none.
    const TAjuste *QueCubre(int nroMes) const;

private:
    std::vector<TAjuste> m_ajustes;
};

// Where each column of a contract row (the columns of TAlquiler::Cargar's
// query) sits in a query's result, found once per query: looking a column up
// by name on every row costs more than reading the row.
class TColumnasAlquiler {
public:
    enum Columna {
        IdAlquiler, CantMesesDeposito, DuracionContrato, IdRecaudadora, DiaVto, DiaVtoPropietario, NumCarpeta,
        IdRescision, DiaInicialCalculoMora, Fecha, FechaPrimerVto, FechaCancelacion, PorcMoraDiario, Activo,
        SinLimite, Cancelado, DescInternaInmueble, NombrePropietario, MontoAlquiler, IdMoneda, Moneda,
        PorcComisionInmo, PorcComisionFacturable, TopeFacturable, AjusteComision, ObsOperacion,
        AlquilerGarantizado, IdInmueble, IdInquilino, Cantidad
    };
    explicit TColumnasAlquiler(const QSqlRecord &columnas); // names compared ignoring case
    int Posicion(Columna c) const { return m_posiciones[size_t(c)]; } // -1: not in the query
    static const char *Nombre(Columna c);

private:
    std::array<int, Cantidad> m_posiciones{};
};

class TAlquiler {
public:
    int idAlquiler = 0;
    int cantMesesDeposito = 0;
    int duracionContrato = 0; // months; 0 for a contract without limit
    int idRecaudadora = -1;
    int diaVto = 0;
    int diaVtoPropietario = 0;
    int numCarpeta = 0;
    int idRescision = -1;
    int diaInicialCalculoMora = 1;
    QDate fecha;
    QDate fechaPrimerVto;
    QDate fechaCancelacion; // null: not cancelled
    Currency porcMoraDiario; // percent per day
    TPersona Inquilino;
    TInmueble Inmueble;
    bool activo = true;
    bool sinLimite = false;
    bool cancelado = false;
    QString descInternaInmueble;
    QString nombrePropietario;
    TOperacion Operacion; // precio is the base rent; the ids of property and operation stay unset
    TAjustes Ajustes;
    bool AlquilerGarantizado = false;

    // Loads the contract of the current company with its currency name,
    // rescission, property, tenant and steps. Raises EZupel naming the
    // contract for a missing row or a null column that has no default.
    void Cargar(int id);
    void Recargar() { Cargar(idAlquiler); }
    // Every field of the row (the columns of Cargar's query) without the
    // property, tenant and steps.
    void CargarDesdeQuery(const QSqlRecord &fila);
    // The same from the current row of a query whose columns were located
    // once; `valor` gives the value at a position of that row.
    void CargarDesdeQuery(const TColumnasAlquiler &columnas, const std::function<QVariant(int)> &valor);
    // The steps, in the order they were created.
    void CargarAjustes();
    void SetAlquilerGarantizado(bool valor) { AlquilerGarantizado = valor; }

    // Plain readers.
    int GetIdMoneda() const { return Operacion.idMoneda; }
    QString GetMoneda() const { return Operacion.Moneda; }
    Currency GetAjusteComision() const { return Operacion.ajuste; }
    Currency GetPorcComisionInmo() const { return Operacion.porcComisionInmo; }
    Currency GetPorcComisionFacturable() const { return Operacion.porcComisionFacturable; }
    QDate GetFechaInicio() const { return fecha; }
    int GetDiaInicialCalculoMora() const { return diaInicialCalculoMora; }
    bool EstaCancelado() const { return cancelado; }
    bool EstaRescindido() const { return idRescision != -1; } // as loaded

    // Rules that read the database on every call. A paid payment has
    // pagado = 1; an unpaid one is a guaranteed month the tenant still owes.
    QDate GetProximoVencimiento() const;
    QDate GetFechaVtoSiguiente() const;
    int GetProximoNroPago(bool soloPagados) const;
    int GetUltimoNroPago(bool soloPagados) const;
    int GetUltimoMesPagado(bool soloPagados) const;
    int GetUltimoAnioPagado(bool soloPagados) const;
    bool TienePagos() const;
    bool FueRenegociado() const;
    int GetIdRescision() const;
    int GetNroPagoRescision() const;
    QDate GetFechaRescision() const;
    Currency GetGastosACobrarEnPago(int nroPago) const;
    Currency GetSaldoGastosContrato() const;
    Currency GetConceptosProgramadosDelMes(int mes, int anio) const;

    // Rules computed from the loaded fields and steps.
    Currency GetAjusteDelMes(int nroMes) const;
    bool TieneAjusteEnMes(int nroMes) const { return Ajustes.QueCubre(nroMes) != nullptr; }
    bool EmpiezaAjusteEnMes(int nroMes) const;
    // A step begins at the instalment and changes the rent: the month charges
    // the days before the start day at the previous rent. A step that only
    // sets a cap, or repeats the rent, changes no price; nor does one at the
    // first instalment, which has no previous rent.
    bool EmpiezaCambioDePrecioEnMes(int nroMes) const;
    Currency GetTopeFacturableDelAjuste(int nroMes) const;
    Currency GetTopeFacturableDelMes(int nroMes) const;
    Currency GetMontoAlquilerDelMes(int nroMes) const { return Operacion.precio + GetAjusteDelMes(nroMes); }
    Currency GetMontoAlquilerActual() const;
    // The same, given the next instalment the caller already read.
    Currency GetMontoAlquilerActual(int proximoNroPago) const;
    QDate GetFechaFinContrato(bool restarUnDia) const;
    int GetNroMesDeFecha(const QDate &f) const;
    QDate GetInicioMora(const QDate &f) const;
    int GetDiasMora(const QDate &f) const;
    // The clock-free forms take "today" (windows pass the current date); the
    // others read the clock and call them.
    int GetDiasMoraDelMes(int meses) const { return GetDiasMoraDelMes(meses, QDate::currentDate()); }
    int GetDiasMoraDelMes(int meses, const QDate &hoy) const;
    bool EstaVencido() const { return EstaVencido(QDate::currentDate()); }
    bool EstaVencido(const QDate &hoy) const;
    Currency CalcularMora(int dias, Currency monto) const;
    QString GetDescripcionInmueble() const;
    QString GetNombrePropietario() const;
    QString GetDescripcionCarpeta() const;
    QString GetDescripcionAlquiler() const;

private:
    // The instalment numbers of the payments: the highest NroPago and
    // NroPagoHasta (0 when there is none), paid ones only when asked.
    std::pair<int, int> MaximosNroPago(bool soloPagados) const;
    // A column of the payment with the highest NroPago (the latest on a tie).
    int DelUltimoPago(const char *columna, bool soloPagados) const;
};

// The two monthly days of a contract, written on the program's connection
// inside the caller's transaction (or one of their own when none is open).
// The due-day dialog and the payments hub call these same functions.
//
// GuardarDiaVto: the contract's diaVto becomes `dia`, and the payment row
// whose fechaProxVto is the contract's next due date (GetProximoVencimiento)
// moves to that month's day `dia`. Raises EZupel, writing nothing more, for a
// day outside 1-30, a day that month lacks (30 in February), or more than one
// payment row on that date; with no such row only diaVto changes.
void GuardarDiaVto(const TAlquiler &alquiler, int dia);
void GuardarDiaInicialCalculoMora(const TAlquiler &alquiler, int dia);
// Both changes in one transaction: both are written or neither.
void ModificarDiasDelContrato(const TAlquiler &alquiler, int diaVto, int diaInicialCalculoMora);
