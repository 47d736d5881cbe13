#pragma once
// TInmueble: a property as contracts, reservations, sales, payments,
// receipts and the agenda pass it around: loaded by id, read, freed; never
// cached. It owns its owner, referrer, state and fixed expenses (copies, so
// two properties never share them). TOperacion carries the terms of one
// operation offered on a property.
//
// Also here, the single facts of a property or of its type that other
// subsystems read or change one at a time (the type's days and cap flag, the
// active contract, the state and owner writes). The writes join the caller's
// transaction when there is one.
#include "base/Currency.h"
#include "clients/rules/Persona.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class QSqlRecord;

enum class TIdEstadoInmueble { Disponible = 1, Vendido = 2, Alquilado = 3, ReservadoParaVenta = 4, ReservadoParaAlquiler = 5, Archivado = 6 };
enum class TIdOperacion { Alquiler = 1, Venta = 2, PreVenta = 3, AlquilerTemporal = 8, VentaFinanciada = 9 };

class TEstadoInmueble {
public:
    TEstadoInmueble() = default;
    // Reads Estados; an id without a row leaves id 0 and an empty description.
    explicit TEstadoInmueble(int idEstado);
    void CargarDesdeQuery(const QSqlRecord &fila);
    int GetIdEstado() const { return idEstado; }
    QString GetDescripcion() const { return descripcion; }
    void SetIdEstado(int id) { idEstado = id; }
    void SetDescripcion(const QString &d) { descripcion = d; }

private:
    int idEstado = 0;
    QString descripcion;
};

class TGastoFijo {
public:
    QString descripcion;
    Currency monto;
    Currency porcentaje;
    bool entregaPagoAlProp = false;
    bool trasladaMontoAFactura = false;
    bool incluirEnComision = false;
    bool calculaPorcentaje = false;
    bool solicitarComprobante = false;
    int idGastoFijoGenerico = -1;

    void SetDescripcion(const QString &d) { descripcion = d; }
    void SetMonto(Currency m) { monto = m; }
    void SetEntregaPagoAlProp(bool v) { entregaPagoAlProp = v; }
    void SetTrasladaMontoAFactura(bool v) { trasladaMontoAFactura = v; }
    // From a row of GastosFijosDeInmueble (nulls: flags false, percentage 0, kind -1).
    void CargarDesdeQuery(const QSqlRecord &fila);
};
// A list of values: copying the list copies the expenses.
using TGastosFijos = QList<TGastoFijo>;

// What a fixed expense charges in a month. A voucher-only expense charges
// nothing and asks the tenant for the voucher; a percentage expense with a
// non-zero percentage charges that share of the month's rent; any other
// charges its stored amount.
struct TCargoGastoFijo {
    bool pideComprobante = false;
    Currency monto;
};
TCargoGastoFijo CargoDelMes(const TGastoFijo &gasto, Currency alquilerDelMes);

// The month-flag column of GastosFijosDeInmueble for a Spanish month name
// ("Enero" ... "Diciembre", without regard to case or accents) or a month
// number (1-12). Anything else raises EZupel: the column name only ever comes
// from this fixed list.
QString ColumnaMes(const QString &nombreMes);
QString ColumnaMes(int mes);

struct TOperacion {
    int idInmueble = 0;
    int idOperacion = 0;
    int idMoneda = 0;
    Currency precio;
    Currency ajuste;
    Currency porcComisionInmo;
    Currency porcComisionFacturable;
    Currency topeFacturable; // 0: no cap
    QString Obs;
    QString Moneda;
    bool precioAConsultarEnWeb = false;
};

class TInmueble {
public:
    TInmueble();

    int idInmueble = 0, idTipoInmueble = 0, idPais = 0, idProvincia = 0, idLocalidad = 0, idPropietario = 0, idEstado = 0;
    QDate fechaIngreso;
    QString direccion, Codigo, calle, numero, piso, dpto;
    int cantDormitorios = 0;
    QString descripcion;
    QString TipoInmueble;
    int diaInicialCalculoMora = 1;
    int idDerivador = -1;
    TPersona Propietario;
    TPersona Derivador;
    TEstadoInmueble Estado;
    TGastosFijos GastosFijos;

    // The property of the current company with that id, its owner, referrer,
    // state and fixed expenses. Raises EZupel "No se encontró el inmueble ..."
    // for an id of no property of the company.
    void Cargar(int id);
    // From a row that has the columns of Columnas() (a picker's query).
    void CargarDesdeQuery(const QSqlRecord &fila);
    void CargarGastosFijos();
    void Asignar(const TInmueble &otro) { *this = otro; }

    // The terms of an operation; a zeroed record (ids set, amounts 0, texts
    // empty) when the property does not offer it.
    TOperacion GetOperacion(int idOperacion) const;
    TOperacion GetOperacionAlquiler() const { return GetOperacion(int(TIdOperacion::Alquiler)); }
    TOperacion GetOperacionAlquilerTemporal() const { return GetOperacion(int(TIdOperacion::AlquilerTemporal)); }
    bool TieneOperacion(int idOperacion) const;
    bool EstaDisponible() const;

    // The property as contracts, payments, receipts, settlements and events
    // name it: "(" code ") " type " En " the address with its number, and
    // with a floor " - Nro:" number " Piso:" floor " Dto:" flat ("(A1) Casa
    // En Mitre 1234", "(D2) Depto En Mitre - Nro:1234 Piso:3 Dto:B"). The
    // number shows with or without a floor. The one rule of this text, from
    // a loaded property or from its columns read elsewhere.
    QString GetDescripcionInterna() const;
    static QString DescripcionInterna(const QString &codigo, const QString &tipo, const QString &direccion, const QString &numero,
                                      const QString &piso, const QString &dpto);
    QString GetTipoEnDireccion() const;
    // The address with the street number: "Mitre 1234"; an address that
    // already ends in its number is not given it twice. What a receipt prints.
    QString GetDireccionConNumero() const;
    static QString DireccionConNumero(const QString &direccion, const QString &numero);
    // The address whole, as the windows and the owner's papers show it: the
    // street, then the number, floor and flat given ("Calle 50 - Nro:1020
    // Piso:3 Dto:B", "Calle 50 - Nro:1020"; the street alone without them).
    // The one rule for a property's address read from its columns.
    static QString DireccionCompleta(const QString &direccion, const QString &numero, const QString &piso, const QString &dpto);
    QString GetDireccionCompleta() const { return DireccionCompleta(direccion, numero, piso, dpto); }
    QString GetNombreTipoInmueble() const;
    // Sum of the stored amounts of the expenses flagged for the month.
    Currency GetTotalGastosFijosDelMes(const QString &nombreMes) const;
    TGastosFijos GetGastosFijosDelMes(const QString &nombreMes) const;

    int GetIdInmueble() const { return idInmueble; }
    QString GetCodigo() const { return Codigo; }
    QString GetCalle() const { return calle; }
    QString GetNumero() const { return numero; }
    QString GetPiso() const { return piso; }
    QString GetDpto() const { return dpto; }
    QString GetDireccion() const { return direccion; }
    const TPersona &GetPropietario() const { return Propietario; }
    const TPersona &GetDerivador() const { return Derivador; }
    const TEstadoInmueble &GetEstado() const { return Estado; }
    void SetEstado(const TEstadoInmueble &e) { Estado = e; }
    bool TieneDerivador() const { return idDerivador != -1; }

    // The SELECT list and FROM of the load, for queries that fill properties
    // through CargarDesdeQuery (alias I for Inmuebles).
    static QString ColumnasYTablas();
};

bool AplicaTopeFacturableAlq(int idTipo);                 // null: false
int GetDiaVtoTipoInmueble(int idTipo, bool paraImpresion); // null: 5 printed, 10 otherwise
int GetDiaVtoPropTipoInmueble(int idTipo);                 // null: 10
int GetDiaInicialCalculoMoraTipoInmueble(int idTipo);      // null: 1
// The active contract of the property with the lowest id; 0 when none.
int GetAlquilerActivoDeInmueble(int idInmueble);
// The company's rutaInstalacion when that folder exists, else the
// installation folder; with a trailing separator.
QString GetRutaInstalacion();
// Sets the state and clears the archived flag (property of the current company).
void GuardarEstadoInmueble(int idInmueble, int idEstado, const QSqlDatabase &db = {});

// Taking a property for an operation (a reservation, a contract, a sale, a
// stay). Two users may save on one property at the same moment: the check
// that the property is still free and the change it makes belong inside the
// save's transaction, never in a read done while the dialog was open.
//
// Moves the property of the current company to `hacia` (clearing the archived
// flag, like GuardarEstadoInmueble) only while it is in one of the states
// `desde`, a null state counting as available. The check and the move are
// one statement: a second transaction that reaches it waits for the first to
// end and then finds the property moved. False when it moved nothing.
bool CambiarEstadoInmuebleSi(int idInmueble, const QList<int> &desde, int hacia, const QSqlDatabase &db = {});
// The same for a save that cannot go on without the property: raises EZupel
// naming the property and the state it is in now. `accion` is the verb of
// the message ("reservar", "alquilar", "vender").
void TomarInmueble(int idInmueble, const QList<int> &desde, int hacia, const QString &accion, const QSqlDatabase &db = {});
// Holds the property's row until the caller's transaction ends and returns
// its state now (null read as available), for a save that must read before it
// writes and never changes the state itself (a stay checks the property's other
// stays). Raises EZupel for a property of no row of the company.
int BloquearInmueble(int idInmueble, const QSqlDatabase &db = {});
// "No se puede <accion> el inmueble <codigo>: su estado actual es <estado>.",
// with the code and the state read now.
QString MensajeInmuebleOcupado(int idInmueble, const QString &accion, const QSqlDatabase &db = {});
void GuardarPropietarioInmueble(int idInmueble, int idPropietario, const QSqlDatabase &db = {});
