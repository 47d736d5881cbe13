/*
 * Holds the rules behind saving a rental contract and the small checks and texts its editor needs.
 * A save starts in Guardar, which validates the data, opens one transaction, takes the property
 * for a new contract, writes the contract row and then applies the three cached lists of expenses,
 * guarantors and rent steps. The mode letter steers most of it: A creates, M edits, X and Y touch
 * only the expenses or the steps, D shows, and P records the payment of an expense. The rest
 * mostly builds list rows from typed values, reads them back, or returns a message for the user,
 * where empty text or an empty list means no objection.
 */
#include "contracts/rules/AlquilerABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {

// The columns every save of a contract row in force writes; the update
// leaves out the late-fee start day (only the due-day change moves it) and
// the life flag (ended and cancelled by their own dialogs).
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO Alquileres (idInmueble, idInquilino, fecha, cantMesesDeposito, duracionContrato, fechaPrimerVto, activo, "
    "porcMoraDiario, AlquilerGarantizado, numCarpeta, idRecaudadora, montoAlquiler, idMoneda, porcComisionInmo, "
    "ajusteComision, obsOperacion, FacturacionElectronica, obsAlquiler, sinLimite, porcComisionFacturable, topeFacturable, "
    "diaVto, fechaAlta, idUsuario, idEmpresa, estado, diaVtoPropietario, diaInicialCalculoMora) VALUES (:idInmueble, "
    ":idInquilino, :fecha, :cantMesesDeposito, :duracionContrato, :fechaPrimerVto, 1, :porcMoraDiario, :AlquilerGarantizado, "
    ":numCarpeta, :idRecaudadora, :montoAlquiler, :idMoneda, :porcComisionInmo, :ajusteComision, :obsOperacion, "
    ":FacturacionElectronica, :obsAlquiler, :sinLimite, :porcComisionFacturable, :topeFacturable, :diaVto, :fechaAlta, "
    ":idUsuario, :idEmpresa, :estado, :diaVtoPropietario, :diaInicialCalculoMora) RETURNING idAlquiler");
// The %1 takes either SQLTerminos or nothing, so one statement serves both a save that renews the
// rent terms and one that must leave them as recorded.
const QString SQLModificar = QStringLiteral(
    "UPDATE Alquileres SET idInmueble = :idInmueble, idInquilino = :idInquilino, fecha = :fecha, "
    "cantMesesDeposito = :cantMesesDeposito, duracionContrato = :duracionContrato, fechaPrimerVto = :fechaPrimerVto, "
    "porcMoraDiario = :porcMoraDiario, AlquilerGarantizado = :AlquilerGarantizado, numCarpeta = :numCarpeta, "
    "idRecaudadora = :idRecaudadora, FacturacionElectronica = :FacturacionElectronica, obsAlquiler = :obsAlquiler, "
    "sinLimite = :sinLimite, diaVto = :diaVto, diaVtoPropietario = :diaVtoPropietario, %1"
    "fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado WHERE idAlquiler = :idAlquiler AND idEmpresa = :idEmpresa");
// The trailing comma and space are needed: this text lands in the middle of SQLModificar's SET
// list, directly before fechaMod.
const QString SQLTerminos = QStringLiteral(
    "montoAlquiler = :montoAlquiler, idMoneda = :idMoneda, porcComisionInmo = :porcComisionInmo, "
    "ajusteComision = :ajusteComision, obsOperacion = :obsOperacion, porcComisionFacturable = :porcComisionFacturable, "
    "topeFacturable = :topeFacturable, ");
// The expenses and steps windows change only their list: the row keeps all
// it holds and records who applied the change, and in which window.
const QString SQLAuditoria = QStringLiteral(
    "UPDATE Alquileres SET fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
    "WHERE idAlquiler = :idAlquiler AND idEmpresa = :idEmpresa");

// An empty optional becomes an invalid QVariant, which is bound as SQL NULL; a 0 stays a real 0,
// so "not entered" and "none" remain different in the row.
QVariant Opcional(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }

// Builds one map for both statements. The insert has no placeholder for idAlquiler and the update
// has none for diaInicialCalculoMora, so a key here doesn't mean that both statements write it.
// The rent terms are missing on purpose: AgregarTerminos adds them when they are to be written.
QVariantMap ValoresFila(QChar modo, const AlquilerABM::TDatosContrato &d)
{
    // A contract without limit is stored with duration 0 whatever the editor held, so 24 months
    // left over from before sinLimite was ticked are not saved. The first due date is recomputed
    // from the start date and due day on each save, and a collector id of 0 or less is stored as
    // NULL, which CargarDatos turns back into -1.
    QVariantMap v{
        {QStringLiteral("idAlquiler"), d.idAlquiler},
        {QStringLiteral("idInmueble"), d.idInmueble},
        {QStringLiteral("idInquilino"), d.idInquilino},
        {QStringLiteral("fecha"), FechaParaBD(d.fecha)},
        {QStringLiteral("cantMesesDeposito"), Opcional(d.cantMesesDeposito)},
        {QStringLiteral("duracionContrato"), d.sinLimite ? QVariant(0) : Opcional(d.duracionContrato)},
        {QStringLiteral("fechaPrimerVto"), FechaParaBD(AlquilerABM::PrimerVencimiento(d.fecha, d.diaVto))},
        {QStringLiteral("porcMoraDiario"), d.porcMoraDiario ? d.porcMoraDiario->ToVariant() : QVariant()},
        {QStringLiteral("AlquilerGarantizado"), d.alquilerGarantizado ? 1 : 0},
        {QStringLiteral("numCarpeta"), d.numCarpeta},
        {QStringLiteral("idRecaudadora"), d.idRecaudadora > 0 ? QVariant(d.idRecaudadora) : QVariant()},
        {QStringLiteral("FacturacionElectronica"), d.facturacionElectronica ? 1 : 0},
        {QStringLiteral("obsAlquiler"), d.obsAlquiler},
        {QStringLiteral("sinLimite"), d.sinLimite ? 1 : 0},
        {QStringLiteral("diaVto"), d.diaVto},
        {QStringLiteral("diaVtoPropietario"), d.diaVtoPropietario},
        {QStringLiteral("diaInicialCalculoMora"), d.diaInicialCalculoMora},
    };
    // The statements also name placeholders for the user, the company, the dates of the change and
    // estado; none of them is in the map above, so they are left to this call.
    SetCamposAuditoria(v, modo);
    return v;
}

// The rent terms of the property's rent operation, as the contract records them.
void AgregarTerminos(QVariantMap &v, const TInmueble &inmueble)
{
    // Stops the save before a contract row is written with no price or currency to charge. It
    // applies both to a new contract and to an edit that renews the terms.
    if (!inmueble.TieneOperacion(int(TIdOperacion::Alquiler)))
        throw EZupel(QStringLiteral("El inmueble %1 no tiene cargada la operación de alquiler (precio y moneda).").arg(inmueble.GetCodigo()));
    const TOperacion o = inmueble.GetOperacionAlquiler();
    // The terms are copied into the contract row, so a later change of the property's price
    // reaches this contract only through a save that runs this function again.
    v.insert(QStringLiteral("montoAlquiler"), o.precio.ToVariant());
    v.insert(QStringLiteral("idMoneda"), o.idMoneda > 0 ? QVariant(o.idMoneda) : QVariant());
    v.insert(QStringLiteral("porcComisionInmo"), o.porcComisionInmo.ToVariant());
    v.insert(QStringLiteral("porcComisionFacturable"), o.porcComisionFacturable.ToVariant());
    v.insert(QStringLiteral("topeFacturable"), o.topeFacturable.ToVariant());
    v.insert(QStringLiteral("ajusteComision"), o.ajuste.ToVariant());
    v.insert(QStringLiteral("obsOperacion"), o.Obs);
}

// Writes the contract row; `terminos` copies the property's rent terms again.
int EscribirFila(QChar modo, bool terminos, const AlquilerABM::TDatosContrato &d)
{
    // The X and Y windows return early with just the audit columns written. Going on to
    // ValoresFila would rewrite the whole row from data those windows don't edit.
    if (modo == u'X' || modo == u'Y') {
        QVariantMap v{{QStringLiteral("idAlquiler"), d.idAlquiler}};
        SetCamposAuditoria(v, modo);
        TConsulta q(SQLAuditoria);
        Enlazar(q, SQLAuditoria, v);
        q.Exec();
        // The WHERE clause also filters by company, so a contract of another company is reported
        // as not found, just like a missing id. Raising here also keeps Guardar from applying list
        // changes to a contract that isn't there.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el alquiler %1.").arg(d.idAlquiler));
        return d.idAlquiler;
    }
    QVariantMap v = ValoresFila(modo, d);
    // The insert names each rent term, so mode A needs terminos to be true; Guardar guarantees it.
    // The property is loaded here, inside the transaction, so the terms are those in the database
    // at the time of saving and not those the editor showed.
    if (terminos) {
        TInmueble inmueble;
        inmueble.Cargar(d.idInmueble);
        AgregarTerminos(v, inmueble);
    }
    // RETURNING idAlquiler gives the new id in the same statement. Guardar needs it for the child
    // rows and for closing the reservation.
    if (modo == u'A') {
        TConsulta q(SQLInsertar);
        Enlazar(q, SQLInsertar, v);
        return int(q.InsertarDevolviendo());
    }
    const QString sql = SQLModificar.arg(terminos ? SQLTerminos : QString());
    TConsulta q(sql);
    Enlazar(q, sql, v);
    q.Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el alquiler %1.").arg(d.idAlquiler));
    return d.idAlquiler;
}

// A property reserved for rent is held for its reservation: a new contract
// takes it only when drawn up from that reservation. Run once the save holds
// the property, so a reservation another user saved meanwhile is seen.
void ControlarReservaDeOtro(const AlquilerABM::TDatosContrato &d)
{
    // The LEFT JOIN keeps a reservation whose person row is missing, so it still blocks the
    // contract; only the name drops out of the message. Excluding :idReserva lets a contract pass
    // its own reservation: with d.idReserva 7 and only reservation 7 active there is no row and
    // the save goes on, while an active reservation 9 would stop it.
    TConsulta q(QStringLiteral("SELECT I.codigo, R.fecha, P.Nombre FROM ReservasDeAlquiler R "
                               "JOIN Inmuebles I ON I.idInmueble = R.idInmueble LEFT JOIN Personas P ON P.idPersona = R.idPersona "
                               "WHERE R.idInmueble = :idInmueble AND R.idEmpresa = :idEmpresa AND R.activa = 1 "
                               "AND R.idReserva <> :idReserva ORDER BY R.idReserva"));
    q.Bind(QStringLiteral("idInmueble"), d.idInmueble).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("idReserva"), d.idReserva).Exec();
    // Only the first row is reported, the lowest idReserva, since a single foreign reservation is
    // enough to refuse the contract.
    if (!q.Next()) return;
    throw EZupel(AlquilerABM::MensajeReservadoParaOtro(ComoTexto(q.Valor(0)).trimmed(), ComoFecha(q.Valor(1)), ComoTexto(q.Valor(2)).trimmed()));
}

// The contract drawn up from a reservation closes it: only an active
// reservation of the contract's own property.
void CerrarReserva(int idReserva, int idInmueble, int idAlquiler)
{
    // All the conditions sit in the WHERE clause, so test and change are one step. If two
    // contracts are drawn up from the same reservation, the second finds activa = 0, changes no
    // row and is refused below.
    TConsulta q(QStringLiteral("UPDATE ReservasDeAlquiler SET activa = 0, idAlquiler = :idAlquiler "
                               "WHERE idReserva = :idReserva AND idEmpresa = :idEmpresa AND idInmueble = :idInmueble AND activa = 1"));
    q.Bind(QStringLiteral("idAlquiler"), idAlquiler).Bind(QStringLiteral("idReserva"), idReserva)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Bind(QStringLiteral("idInmueble"), idInmueble).Exec();
    // Runs inside Guardar's transaction and before Confirmar, so raising here abandons the
    // contract, its lists and the change of the property's state together.
    if (q.FilasAfectadas() == 0)
        throw EZupel(QStringLiteral("La reserva %1 ya no está activa o es de otro inmueble; no se guardó nada.").arg(idReserva));
}

Currency Importe(const QVariant &v) { return Currency::FromVariant(v); }

// One history row is enough to count as renegotiated, however old it is. Escalar's result is valid
// only when the query found a row, so an invalid value means the contract was never renegotiated.
bool Renegociado(int idAlquiler)
{
    TConsulta q(QStringLiteral("SELECT 1 FROM HistorialRenegociaciones WHERE idAlquiler = :id LIMIT 1"));
    q.Bind(QStringLiteral("id"), idAlquiler);
    return q.Escalar().isValid();
}
}

// Gives each list its insert, update and delete statements, in that order, and the columns its
// grid shows. No data is read here; Cargar does that, and a new contract can use the lists empty.
AlquilerABM::TListasContrato::TListasContrato()
{
    gastos.SetSentencias({QStringLiteral(
                              "INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, fechaVto, "
                              "fechaPago, montoPagado, cobrarEnNroPago, retieneInmobiliaria, idUsuario, idEmpresa, fechaAlta, "
                              "fechaMod, estado) VALUES (:idAlquiler, :idTipoGastoContrato, :descripcion, :monto, :fechaVto, "
                              ":fechaPago, :montoPagado, :cobrarEnNroPago, :retieneInmobiliaria, :idUsuario, :idEmpresa, "
                              ":fechaAlta, :fechaMod, :estado) RETURNING idGasto"),
                          QStringLiteral(
                              "UPDATE GastosNuevoAlquiler SET idTipoGastoContrato = :idTipoGastoContrato, descripcion = "
                              ":descripcion, monto = :monto, fechaVto = :fechaVto, fechaPago = :fechaPago, montoPagado = "
                              ":montoPagado, cobrarEnNroPago = :cobrarEnNroPago, retieneInmobiliaria = :retieneInmobiliaria, "
                              "idUsuario = :idUsuario, fechaMod = :fechaMod, estado = :estado WHERE idGasto = :OLD_idGasto"),
                          QStringLiteral("DELETE FROM GastosNuevoAlquiler WHERE idGasto = :OLD_idGasto")});
    // The insert returns idGasto, and this names the field that holds it. The update and delete
    // find their row by that key, so a freshly added expense needs it before it can be changed
    // again.
    gastos.SetCampoClave(QStringLiteral("idGasto"));
    const auto fecha = [](const QVariant &v) { return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy")); };
    // A null amount shows as an empty cell, so an unpaid expense isn't mistaken for one paid with
    // 0,00. Dates behave alike, because an invalid QDate formats as empty text.
    const auto importe = [](const QVariant &v) { return v.isNull() ? QString() : FormatearImporte(Importe(v), 2); };
    gastos.SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Descripción")},
                        {QStringLiteral("cobrarEnNroPago"), QStringLiteral("Cobrar en nro pago")},
                        {QStringLiteral("monto"), QStringLiteral("Monto"), importe},
                        {QStringLiteral("fechaVto"), QStringLiteral("Fecha Vto"), fecha},
                        {QStringLiteral("montoPagado"), QStringLiteral("Monto Pagado"), importe},
                        {QStringLiteral("fechaPago"), QStringLiteral("Fecha Pago"), fecha}});

    // The key is the pair of contract and person, so there is no generated id to read back and no
    // SetCampoClave. The update changes only Obs: replacing a guarantor means deleting one row and
    // adding another, since a new idGarante in an existing row would not be written.
    garantias.SetSentencias({QStringLiteral("INSERT INTO GarantiasDeAlquiler (idAlquiler, idGarante, Obs) "
                                            "VALUES (:idAlquiler, :idGarante, :Obs)"),
                             QStringLiteral("UPDATE GarantiasDeAlquiler SET Obs = :Obs "
                                            "WHERE idAlquiler = :OLD_idAlquiler AND idGarante = :OLD_idGarante"),
                             QStringLiteral("DELETE FROM GarantiasDeAlquiler "
                                            "WHERE idAlquiler = :OLD_idAlquiler AND idGarante = :OLD_idGarante")});
    // The name, telephones and address come from the join with Personas in Cargar or from
    // FilaGarantia. They are for display only; the statements above don't write them.
    garantias.SetColumnas({{QStringLiteral("garante"), QStringLiteral("Garante")},
                           {QStringLiteral("telefonos"), QStringLiteral("Teléfonos")},
                           {QStringLiteral("direccion"), QStringLiteral("Dirección")},
                           {QStringLiteral("Obs"), QStringLiteral("Observación")}});

    ajustes.SetSentencias({QStringLiteral("INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto, "
                                          "topeFacturable, totalAlq) VALUES (:idAlquiler, :nroMesDesde, :nroMesHasta, :monto, "
                                          ":topeFacturable, :totalAlq) RETURNING idAjuste"),
                           QStringLiteral("UPDATE AjustesDeAlquiler SET nroMesDesde = :nroMesDesde, nroMesHasta = :nroMesHasta, "
                                          "monto = :monto, topeFacturable = :topeFacturable, totalAlq = :totalAlq "
                                          "WHERE idAjuste = :OLD_idAjuste"),
                           QStringLiteral("DELETE FROM AjustesDeAlquiler WHERE idAjuste = :OLD_idAjuste")});
    ajustes.SetCampoClave(QStringLiteral("idAjuste"));
    ajustes.SetColumnas({{QStringLiteral("nroMesDesde"), QStringLiteral("Desde el Nº de Mes del contrato")},
                         {QStringLiteral("nroMesHasta"), QStringLiteral("Hasta el Nº de Mes del contrato")},
                         {QStringLiteral("monto"), QStringLiteral("Monto Ajuste"), importe},
                         {QStringLiteral("totalAlq"), QStringLiteral("Total Alquiler"), importe},
                         {QStringLiteral("topeFacturable"), QStringLiteral("Tope Facturable"), importe}});
}

// Fills the three lists from the database with the same id parameter. The query results must carry
// the field names used in the statements and columns set by the constructor.
void AlquilerABM::TListasContrato::Cargar(int idAlquiler)
{
    const QSqlDatabase db = TDM::Conexion();
    const QVariantMap p{{QStringLiteral("id"), idAlquiler}};
    gastos.Cargar(db, QStringLiteral("SELECT * FROM GastosNuevoAlquiler WHERE idAlquiler = :id ORDER BY cobrarEnNroPago, idGasto"), p);
    // The inner join leaves out a guarantee whose person no longer exists. The joined columns are
    // renamed only where the grid expects another name, as with Nombre AS garante.
    garantias.Cargar(db, QStringLiteral("SELECT G.idAlquiler, G.idGarante, G.Obs, P.Nombre AS garante, P.telefonos, P.direccion "
                                        "FROM GarantiasDeAlquiler G JOIN Personas P ON P.idPersona = G.idGarante "
                                        "WHERE G.idAlquiler = :id ORDER BY P.Nombre"), p);
    // The order by idAjuste is the order of creation, which decides between steps that cover the
    // same month, so the grid shows the deciding one first.
    ajustes.Cargar(db, QStringLiteral("SELECT * FROM AjustesDeAlquiler WHERE idAlquiler = :id ORDER BY idAjuste"), p);
}

// Starts a new contract from today's date and the company's settings. The deposit is set to 0
// because Validar refuses an absent value but accepts 0; the duration isn't set here and is left
// for the user to fill in.
AlquilerABM::TDatosContrato AlquilerABM::DatosNuevos()
{
    TDatosContrato d;
    d.fecha = QDate::currentDate();
    d.porcMoraDiario = ParametrosEmpresa.porcMoraDiario;
    d.alquilerGarantizado = ParametrosEmpresa.AlqGarantizados;
    d.cantMesesDeposito = 0;
    return d;
}

// Reads the row for the editor and gives nullable columns their defaults. The optionals stay empty
// for NULL, so an old row with missing data opens normally and Validar asks for the value only
// when it is saved.
AlquilerABM::TDatosContrato AlquilerABM::CargarDatos(int idAlquiler)
{
    TConsulta q(QStringLiteral("SELECT A.*, I.codigo AS codigoInmueble FROM Alquileres A "
                               "LEFT JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                               "WHERE A.idAlquiler = :id AND A.idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idAlquiler).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el alquiler %1.").arg(idAlquiler));
    const QSqlRecord r = q.Registro();
    // Looks the column up ignoring case, so the result doesn't depend on how the database driver
    // spells column names. A name not in the record gives an invalid QVariant, which counts as
    // null and takes the same defaults.
    const auto val = [&r](const char *campo) {
        for (int i = 0; i < r.count(); ++i)
            if (r.fieldName(i).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return r.value(i);
        return QVariant();
    };
    const auto opcional = [&](const char *campo) { return val(campo).isNull() ? std::optional<int>() : val(campo).toInt(); };
    TDatosContrato d;
    d.idAlquiler = idAlquiler;
    d.idInmueble = NVL(val("idInmueble"), 0).toInt();
    d.codigoInmueble = ComoTexto(val("codigoInmueble"));
    d.idInquilino = NVL(val("idInquilino"), 0).toInt();
    d.fecha = ComoFecha(val("fecha"));
    d.duracionContrato = opcional("duracionContrato");
    d.sinLimite = ComoBool(NVL(val("sinLimite"), false));
    d.cantMesesDeposito = opcional("cantMesesDeposito");
    if (!val("porcMoraDiario").isNull()) d.porcMoraDiario = Importe(val("porcMoraDiario"));
    d.diaVto = NVL(val("diaVto"), 10).toInt();
    // Must follow diaVto, whose resolved value is the fallback. With diaVto 5 and no owner day the
    // result is 5; with both null it is 10.
    d.diaVtoPropietario = NVL(val("diaVtoPropietario"), d.diaVto).toInt();
    d.diaInicialCalculoMora = NVL(val("diaInicialCalculoMora"), 1).toInt();
    d.numCarpeta = NVL(val("numCarpeta"), 0).toInt();
    d.idRecaudadora = NVL(val("idRecaudadora"), -1).toInt();
    d.alquilerGarantizado = ComoBool(NVL(val("AlquilerGarantizado"), false));
    d.facturacionElectronica = ComoBool(NVL(val("FacturacionElectronica"), false));
    d.obsAlquiler = ComoTexto(val("obsAlquiler"));
    d.activo = ComoBool(NVL(val("activo"), true));
    return d;
}

// Collects every fault instead of stopping at the first, so the user sees them in one message. It
// reads only its arguments and the order of the lines is the order shown.
QStringList AlquilerABM::Validar(const TDatosContrato &d, const TListasContrato &listas)
{
    QStringList l;
    // Both the code and the id are required, so a code typed without a property behind it is
    // refused, as is an id whose code came back empty from CargarDatos's LEFT JOIN.
    if (d.codigoInmueble.trimmed().isEmpty() || d.idInmueble <= 0) l << QStringLiteral("- Falta seleccionar el Inmueble.");
    if (d.idInquilino <= 0) l << QStringLiteral("- Falta seleccionar el Inquilino.");
    if (!d.cantMesesDeposito) l << QStringLiteral("- Falta indicar la cantidad de meses de depósito.");
    // Tests only whether a value is present. A contract without limit needs none, because
    // ValoresFila stores 0 for it anyway.
    if (!d.sinLimite && !d.duracionContrato) l << QStringLiteral("- Falta indicar la duración del contrato.");
    if (!d.porcMoraDiario) l << QStringLiteral("- Falta indicar el porcentaje de mora diario.");
    // Day 31 would fall due on a different day every short month; the
    // due-day change allows 1 to 30 for the same reason.
    if (d.diaVto < 1 || d.diaVto > DiaVtoMaximo) l << QStringLiteral("- El día de vencimiento del inquilino debe estar entre 1 y 30.");
    if (d.diaVtoPropietario < 1 || d.diaVtoPropietario > DiaVtoMaximo)
        l << QStringLiteral("- El día de vencimiento del propietario debe estar entre 1 y 30.");
    // The guarantor key is (contract, person): a repeated person would only
    // fail at the database, after everything else was written.
    QList<int> vistos;
    for (int i = 0; i < listas.garantias.Filas(); ++i) {
        const int id = listas.garantias.Valor(i, QStringLiteral("idGarante")).toInt();
        if (vistos.contains(id)) {
            l << QStringLiteral("- El garante %1 figura más de una vez.").arg(ComoTexto(listas.garantias.Valor(i, QStringLiteral("garante"))));
            break;
        }
        vistos << id;
    }
    return l;
}

// Returns the contract's id, new or existing. Faults in the data raise EValidacion with the full
// list before anything is touched; later failures raise from inside the transaction, before it is
// confirmed.
int AlquilerABM::Guardar(QChar modo, const TDatosContrato &d, TListasContrato &listas)
{
    const QStringList faltas = Validar(d, listas);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    // Opened only after validation, so rejected data never starts a transaction. Everything below,
    // including the checks that read the database, belongs to it.
    TTransaccion t;
    // A new contract takes the property first: when another user rented or
    // sold it since the editor showed it, nothing is written.
    if (modo == u'A') {
        TomarInmueble(d.idInmueble, {Sesion::EstadosInmueble.Disponible, Sesion::EstadosInmueble.ReservadoParaAlquiler},
                      Sesion::EstadosInmueble.Alquilado, QStringLiteral("alquilar"));
        ControlarReservaDeOtro(d);
    }
    // Read now, not as loaded: the contract may have ended since it was opened.
    const bool enVigencia = modo == u'A' || EsAlquilerActivo(d.idAlquiler);
    // A renegotiated contract's terms change only through a new negotiation,
    // which keeps the superseded ones in the history: a plain save leaves them.
    const bool terminos = enVigencia && (modo == u'A' || (modo == u'M' && !Renegociado(d.idAlquiler)));
    // For an ended contract terminos is false, so an edit in mode M still saves the folder number,
    // notes and similar columns while rent, currency and commissions stay as recorded. The row
    // goes before the lists because a new contract has no id until this returns.
    const int id = EscribirFila(modo, terminos, d);
    GuardarFechaFinContrato(id);
    // Only a contract in force may mark its property as rented: once it has ended, the property
    // may be free or let under another contract. A new contract is left out because TomarInmueble
    // has already set the state.
    if (enVigencia && modo != u'A') GuardarEstadoInmueble(d.idInmueble, Sesion::EstadosInmueble.Alquilado, TDM::Conexion());
    // The rows built by FilaGasto, FilaGarantia and FilaAjuste carry no idAlquiler. It is supplied
    // here at the time of writing, which lets the editor add rows to a contract that has no id
    // yet.
    const QVariantMap padre{{QStringLiteral("idAlquiler"), id}};
    listas.gastos.Aplicar(TDM::Conexion(), padre);
    listas.garantias.Aplicar(TDM::Conexion(), padre);
    listas.ajustes.Aplicar(TDM::Conexion(), padre);
    // Comes after the contract row because the reservation records the new id. An edit never gets
    // here, so it can't close a reservation a second time.
    if (modo == u'A' && d.idReserva > 0) CerrarReserva(d.idReserva, d.idInmueble, id);
    // The lists join the transaction only after all three were applied, and before it is
    // confirmed, so what they count as saved goes with the outcome of the whole save.
    for (TFilasEnCache *l : {&listas.gastos, &listas.garantias, &listas.ajustes}) l->ConfirmarCon(t);
    t.Confirmar();
    return id;
}

// The one place where the first due date is worked out for both the saved row and callers outside,
// so the date shown and the date stored can't differ.
QDate AlquilerABM::PrimerVencimiento(const QDate &inicio, int diaVto) { return CalcularFechaPrimerVto(inicio, diaVto); }

// Builds the details in parentheses from whichever parts exist. With a date only it reads
// "(reserva del 05/03/2024)"; with neither date nor name the parentheses disappear as well.
QString AlquilerABM::MensajeReservadoParaOtro(const QString &codigo, const QDate &fecha, const QString &nombre)
{
    QString reserva;
    if (fecha.isValid()) reserva += QStringLiteral(" del %1").arg(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    if (!nombre.isEmpty()) reserva += QStringLiteral(" a nombre de %1").arg(nombre);
    // Both values go in through a single arg call, which replaces the markers in one pass, so a
    // property code or name that contains %2 isn't taken for a marker.
    return QStringLiteral("El inmueble %1 está reservado para alquiler%2. El contrato se genera desde esa reserva (\"Generar contrato de "
             "alquiler\" en el listado de reservas de alquiler); para alquilárselo a otra persona, cancele antes la reserva. "
             "No se guardó nada.")
        .arg(codigo, reserva.isEmpty() ? QString() : QStringLiteral(" (reserva%1)").arg(reserva));
}

// An early answer for the editor, based on the state held in the loaded object, which may be out
// of date. Guardar asks TomarInmueble for the same two states again, so a change to the accepted
// states must be made in both places.
QString AlquilerABM::ControlarDisponible(QChar modo, const TInmueble &inmueble)
{
    if (modo != u'A') return {};
    const int e = inmueble.idEstado;
    if (e == Sesion::EstadosInmueble.Disponible || e == Sesion::EstadosInmueble.ReservadoParaAlquiler) return {};
    return QStringLiteral("El inmueble seleccionado no está disponible para alquilar");
}

// Adds up the amounts due and paid, skipping deposits. With an expense of 50000, a deposit of
// 100000 and a reservation credit of -20000, aPagar is 30000.
AlquilerABM::TTotalesGastos AlquilerABM::Totales(const TFilasEnCache &gastos)
{
    TTotalesGastos t;
    for (int i = 0; i < gastos.Filas(); ++i) {
        // A row without a type counts as a common expense and so enters the totals; GastoDeFila
        // uses the same default.
        if (NVL(gastos.Valor(i, QStringLiteral("idTipoGastoContrato")), int(GastoComun)).toInt() == Deposito) continue;
        t.aPagar += Importe(gastos.Valor(i, QStringLiteral("monto")));
        t.pagado += Importe(gastos.Valor(i, QStringLiteral("montoPagado")));
    }
    return t;
}

// Turns an expense into the field map a list row takes. Mode A gives a complete new row, P only
// the payment fields, and any other mode a complete edited row.
QVariantMap AlquilerABM::FilaGasto(QChar modo, const TGasto &g)
{
    // An absent date becomes a null that still has the date type, so it can be bound to a date
    // column without losing its type.
    const auto fecha = [](const std::optional<QDate> &f) { return f ? QVariant(FechaParaBD(*f)) : QVariant(QMetaType::fromType<QDate>()); };
    // The amount paid is kept only together with a payment date. If g.montoPagado is 500 and
    // fechaPago is empty, NULL is stored, so removing the date also removes the payment.
    QVariantMap v{{QStringLiteral("idTipoGastoContrato"), g.idTipoGastoContrato},
                  {QStringLiteral("descripcion"), g.descripcion},
                  {QStringLiteral("monto"), g.monto.ToVariant()},
                  {QStringLiteral("fechaVto"), fecha(g.fechaVto)},
                  {QStringLiteral("fechaPago"), fecha(g.fechaPago)},
                  {QStringLiteral("montoPagado"), g.fechaPago ? g.montoPagado.ToVariant() : QVariant()},
                  {QStringLiteral("cobrarEnNroPago"), g.cobrarEnNroPago},
                  {QStringLiteral("retieneInmobiliaria"), g.retieneInmobiliaria ? 1 : 0}};
    // Everything but a new row is audited as a modification, P included, because to the row itself
    // a payment is a change.
    SetCamposAuditoria(v, modo == u'A' ? u'A' : u'M');
    if (modo == u'P') {
        // A payment records only when and how much; the rest stays as it was.
        QVariantMap p;
        for (const char *c : {"fechaPago", "montoPagado", "cobrarEnNroPago", "fechaMod", "idUsuario", "estado"})
            p.insert(QLatin1String(c), v.value(QLatin1String(c)));
        return p;
    }
    // A new row has no modification date, but the insert statement names :fechaMod, so the field
    // must exist and hold null.
    if (modo == u'A') v.insert(QStringLiteral("fechaMod"), QVariant(QMetaType::fromType<QDate>()));
    return v;
}

// The reverse of FilaGasto, for rows read from a list or a query. Null dates stay as empty
// optionals, so a row that goes through both functions keeps its nulls.
AlquilerABM::TGasto AlquilerABM::GastoDeFila(const QVariantMap &fila)
{
    // The keys are lowered first because QVariantMap compares them by case; the lookups below must
    // therefore use lower-case names, or they would find nothing and silently take the default.
    QVariantMap f;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) f.insert(it.key().toLower(), it.value());
    TGasto g;
    g.idTipoGastoContrato = NVL(f.value(QStringLiteral("idtipogastocontrato")), int(GastoComun)).toInt();
    g.descripcion = ComoTexto(f.value(QStringLiteral("descripcion")));
    g.monto = Importe(f.value(QStringLiteral("monto")));
    if (!f.value(QStringLiteral("fechavto")).isNull()) g.fechaVto = ComoFecha(f.value(QStringLiteral("fechavto")));
    if (!f.value(QStringLiteral("fechapago")).isNull()) g.fechaPago = ComoFecha(f.value(QStringLiteral("fechapago")));
    g.montoPagado = Importe(f.value(QStringLiteral("montopagado")));
    g.cobrarEnNroPago = NVL(f.value(QStringLiteral("cobrarennropago")), 0).toInt();
    g.retieneInmobiliaria = ComoBool(NVL(f.value(QStringLiteral("retieneinmobiliaria")), true));
    return g;
}

// Adds the reservation's expenses as new rows of the contract. FilaGasto carries no idGasto, so
// the originals aren't linked or changed, and nothing reaches the database until the list is
// applied. The agency's retention is forced on, whatever the source row says.
void AlquilerABM::CopiarGastosDeReserva(TFilasEnCache &gastos, const QList<QVariantMap> &filas)
{
    for (const QVariantMap &fila : filas) {
        TGasto g = GastoDeFila(fila);
        g.retieneInmobiliaria = true;
        gastos.Agregar(FilaGasto(u'A', g));
    }
}

QString AlquilerABM::ControlarImprimible(const QVariantMap &fila)
{
    QVariantMap f;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) f.insert(it.key().toLower(), it.value());
    // The amount paid decides, not the payment date: a row with a date and a zero amount is still
    // refused.
    if (Importe(f.value(QStringLiteral("montopagado"))) == Currency()) return QStringLiteral("El gasto no está pago, no se puede imprimir.");
    return {};
}

// Answers as soon as a guarantor is picked, naming the person from the row already in the list.
// Validar repeats the test over the whole list when saving.
QString AlquilerABM::ControlarGaranteRepetido(const TFilasEnCache &garantias, int idGarante)
{
    for (int i = 0; i < garantias.Filas(); ++i)
        if (garantias.Valor(i, QStringLiteral("idGarante")).toInt() == idGarante)
            return QStringLiteral("%1 ya es garante de este contrato.").arg(ComoTexto(garantias.Valor(i, QStringLiteral("garante"))));
    return {};
}

QVariantMap AlquilerABM::FilaGarantia(int idGarante, const QString &nombre, const QString &telefonos,
                                      const QString &direccion, const QString &obs)
{
    return {{QStringLiteral("idGarante"), idGarante}, {QStringLiteral("garante"), nombre},
            {QStringLiteral("telefonos"), telefonos}, {QStringLiteral("direccion"), direccion},
            {QStringLiteral("Obs"), obs}};
}

// The total is worked out from the rent passed in: a rent of 100000 and a step of 15000 store
// 115000. A negative monto lowers the rent in the same way.
QVariantMap AlquilerABM::FilaAjuste(int desde, int hasta, Currency monto, Currency tope, Currency precioAlquiler)
{
    return {{QStringLiteral("nroMesDesde"), desde}, {QStringLiteral("nroMesHasta"), hasta},
            {QStringLiteral("monto"), monto.ToVariant()}, {QStringLiteral("topeFacturable"), tope.ToVariant()},
            {QStringLiteral("totalAlq"), (precioAlquiler + monto).ToVariant()}};
}

// ValidarAjuste compares the months of a step with the duration, so a limited contract needs one
// above 0 first. The optional is tested before it is read; an empty one gives the message too.
QString AlquilerABM::ControlarDuracionParaAjuste(const TDatosContrato &d)
{
    if (d.sinLimite || (d.duracionContrato && *d.duracionContrato > 0)) return {};
    return QStringLiteral("Antes de indicar los ajustes del contrato, por favor indique la duración del mismo desde la solapa "
             "\"Detalles del contrato\".");
}

// A button is enabled only when its list has a row to act on and the mode allows that list to
// change. With all lists filled, X enables just the expense buttons, Y just the steps button, and
// D none.
AlquilerABM::TBotonesListas AlquilerABM::Botones(QChar modo, bool hayGastos, bool hayGarantias, bool hayAjustes)
{
    const bool gastos = hayGastos && modo != u'D' && modo != u'Y';
    // The values are matched to the fields of TBotonesListas by position, so reordering those
    // fields would silently enable the wrong buttons.
    return {gastos, gastos, gastos, gastos, hayGarantias && modo != u'D' && modo != u'X' && modo != u'Y',
            hayAjustes && modo != u'D' && modo != u'X'};
}

// The modes other than A and M share the detail title, including X and Y, which do change
// something; the number tells the user which contract is open.
QString AlquilerABM::Titulo(QChar modo, int idAlquiler)
{
    if (modo == u'A') return QStringLiteral("Nuevo Contrato de Alquiler");
    if (modo == u'M') return QStringLiteral("Modificación del Contrato de Alquiler");
    return QStringLiteral("Detalle del Contrato de Alquiler ( %1 )").arg(idAlquiler);
}

// An unset duration and a duration of 0 are different answers: the first shows a blank date
// pattern, the second a contract without limit. The test for empty must come first, since the
// optional is read right after it.
QString AlquilerABM::TextoFechaFin(const QDate &inicio, std::optional<int> duracion)
{
    if (!duracion) return QStringLiteral("../../..");
    if (*duracion == 0) return QStringLiteral("Sin límite");
    return CalcularFechaFinContrato(inicio, *duracion, true).toString(QStringLiteral("dd/MM/yyyy"));
}

// With a duration of 24, months 13 to 24 pass. Months 24 to 24 give two messages, since Desde
// reaches the duration and isn't below Hasta. The limits against the duration don't apply to a
// contract without limit.
QStringList AlquilerABM::ValidarAjuste(int desde, int hasta, Currency monto, int duracion, bool sinLimite)
{
    QStringList l;
    if (!sinLimite) {
        if (desde >= duracion) l << QStringLiteral("- El Nº de mes Desde no puede ser mayor o igual a la duración del contrato.");
        if (hasta > duracion) l << QStringLiteral("- El Nº de mes Hasta no puede ser mayor a la duración del contrato.");
    }
    // The comparison is strict while a step covers both of its end months, so the shortest step
    // accepted spans two months, such as 13 to 14.
    if (desde >= hasta) l << QStringLiteral("- El Nº de mes Hasta debe ser mayor que el de Desde.");
    if (monto == Currency()) l << QStringLiteral("- Falta indicar el monto a Ajustar.");
    return l;
}

// Only a zero amount counts as missing; a negative one passes, as a reservation credit has. The
// amount paid is checked only when there is a payment date, since FilaGasto drops it otherwise.
QStringList AlquilerABM::ValidarGasto(const QString &descripcion, Currency monto, bool conFechaPago, Currency montoPagado)
{
    QStringList l;
    if (descripcion.trimmed().isEmpty()) l << QStringLiteral("- Falta indicar la descripción.");
    if (monto == Currency()) l << QStringLiteral("- Falta indicar el monto.");
    if (conFechaPago && montoPagado == Currency()) l << QStringLiteral("- Falta indicar el monto pagado.");
    return l;
}

// Represents the money already left for the reservation as an expense with a negative amount, so
// Totales subtracts it from what is due: a reservation of 20000 becomes -20000. No payment date is
// set, so FilaGasto stores the amount paid as null.
AlquilerABM::TGasto AlquilerABM::GastoDeReserva(Currency montoReserva)
{
    TGasto g;
    g.idTipoGastoContrato = CreditoReserva;
    g.descripcion = QStringLiteral("Reserva");
    g.monto = -montoReserva;
    return g;
}
