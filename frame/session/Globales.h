/*
 * Keeps the session's state in inline variables, so the source files that include it share one
 * copy of each. The settings structures are generated from entry lists: ZUPEL_CAMPO turns an entry
 * into a member with its default, and the loader turns the same entry into a column read.
 * UsuarioActual has to be filled first, since the loaders select by its company; CargarEmpresa and
 * CargarParametros then replace the other objects whole. No lock guards these variables, so a
 * worker thread should be given copies, as TPedidoDashboard does.
 */
#pragma once
#include "db/EstadoConexion.h"
// The session: who is logged in, for which company, that company's settings
// and the system flags. Filled after login by InicializarGlobales and again by
// TFModuleMain::Reinicializar; read by every window on the user-interface thread.
#include "base/Currency.h"
#include <QDateTime>
#include <QString>
#include <memory>

class QSqlRecord;

// The loaders select rows by idEmpresa and FuncionesSesion stamps rows with idUsuario, so both ids
// must be set before either is used.
struct TUsuario {
    int idUsuario = 0;
    int idGrupo = 0;
    int idEmpresa = 0;
    QString Nombre;
    QString Alias;
    QString Password;
    QString Grupo;
    bool permiteAlta = false;
    bool permiteModificacion = false;
    bool permiteBaja = false;
};

// One row of Empresa. The members bear the column names because the loader derives one from the
// other.
class TEmpresa {
public:
    // Stays at -1 when the company has no row or the column is null.
    int idEmpresa = -1;
    QString Nombre, CUIT, codPostal, telefonos, fax, email, idcondIva, rutalogo, direccion, horarios, dias, web,
        ingBrutos, inicioActividad, legajoMunicipal;
    // Here too -1 stands for a null or missing column.
    int idProvincia = -1, idPais = -1, idLocalidad = -1;
    bool mostrarBienvenida = false, facturaIva = false, verOrientacionConsumidor = false;
    Currency porcIva;

    // Writes each member, giving the default where the column is null or missing, so nothing of an
    // earlier row survives when the object is filled again.
    void CargarDesdeQuery(const QSqlRecord &fila);
    // UrlImagenesEmpresas + company id + "/Logo/" + the file name of rutalogo.
    QString UrlLogo() const;
};

// Web address of a logo kept on the image server: UrlImagenesEmpresas +
// company id + "/Logo/" + the file name part of rutaLogo, that name
// percent-encoded as one path segment (blanks, '#', '?', accents).
QString UrlLogoEmpresa(int idEmpresa, const QString &rutaLogo);

// Company settings: one row of Parametros. Each entry: type, name, default.
// The fields bear the column names; the loader reads each through NVL.
#define ZUPEL_PARAMETROS(X) \
    X(QString, CalculoComisionAlq, QStringLiteral("A")) \
    X(QString, rutaInstalacion, QString()) \
    X(QString, rutaBackup, QStringLiteral("C:\\")) \
    X(QString, rutaBackupRemoto, QString()) \
    X(QString, ftpHost, QString()) \
    X(QString, ftpUser, QString()) \
    X(QString, ftpPassword, QString()) \
    X(QString, versionInstalada, QStringLiteral("No detectada")) \
    X(QString, smtpServer, QString()) \
    X(QString, smtpUser, QString()) \
    X(QString, smtpPassword, QString()) \
    X(QDateTime, fechaUltBackup, QDateTime()) \
    X(Currency, porcMoraDiario, Currency()) \
    X(Currency, topeFacturableAlq, Currency()) \
    X(int, CantCopiasReciboInq, 0) \
    X(int, CantCopiasReciboProp, 0) \
    X(int, CantCopiasFactProp, 0) \
    X(int, MargenTopImpInq, 10) \
    X(int, MargenleftImpInq, 10) \
    X(int, MargenTopImpProp, 10) \
    X(int, MargenleftImpProp, 10) \
    X(int, MargenTopFactProp, 10) \
    X(int, MargenleftFactProp, 10) \
    X(int, idFormatoImpPagoInq, 1) \
    X(int, idFormatoImpPagoProp, 1) \
    X(int, opcionBackup, 3) \
    X(int, diasRecordatorioBackup, 0) \
    X(int, MesesVistaReserva, 2) \
    X(int, MesesVistaVenta, 2) \
    X(int, cantMesesAvisoVtoContrato, 1) \
    X(int, idEmpresa, 1) \
    X(int, idFormatoImpGenerica, 1) \
    X(int, idFormatoFichaInmueble, 1) \
    X(QString, membreteRutaLogo, QString()) \
    X(QString, membreteNombre, QString()) \
    X(QString, membreteSubtitulo, QString()) \
    X(QString, membreteTasador, QString()) \
    X(int, decimalesComision, 4) \
    X(int, formatoDescInmueble, 0) \
    X(double, porcComisionAlq, 0.0) \
    X(double, porcFacturableAlq, 0.0) \
    X(bool, AlqGarantizados, false) \
    X(bool, BuscarSolicitudesAltaInmueble, false) \
    X(bool, permiteAltaZona, false) \
    X(bool, verCajaAlquileres, true) \
    X(bool, verCajaVentas, true) \
    X(bool, verCajaGeneral, true) \
    X(bool, verCGTotales, true) \
    X(bool, verCGEntSal, true) \
    X(bool, verCGBalance, false) \
    X(bool, verCGAllMov, true) \
    X(bool, imprimirResumenLiquidacion, false) \
    X(bool, analizarComoCajaDiara, false) \
    X(bool, verCtosProgEnPagos, false) \
    X(bool, verAtributosDinamicos, false) \
    X(bool, comisionFacturable, false) \
    X(bool, verADAlquileres, true) \
    X(bool, verADVentas, true) \
    X(bool, verADConsorcios, true) \
    X(bool, verADAgenda, false) \
    X(bool, verADInternet, true) \
    X(bool, verADSolicitudes, true) \
    X(bool, verADUtiles, true) \
    X(bool, verADCuentas, true) \
    X(bool, verTituloInmueble, false) \
    X(bool, verDatosExtrasInmueble, false) \
    X(bool, verPropImpInquilino, false) \
    X(bool, verTasacionInmueble, false) \
    X(bool, permiteGastoFijoPorcetaje, false) \
    X(bool, verTareasDerivadas, false) \
    X(bool, verSaldoCtaCteConsorcios, false) \
    X(bool, cambiarLetraRecibo, false) \
    X(bool, webPropia, false) \
    X(bool, modoOptimizado, false) \
    X(bool, permiteExcluirGastos, false) \
    X(bool, interesPagosparcialesCO, false) \
    X(bool, permiteImportarConsorcios, false) \
    X(bool, generarNroReciboConsorcios, false) \
    X(bool, confirmarLiquidacion, false) \
    X(bool, generarNroReciboVentas, false) \
    X(bool, nroReciboPorConsorcio, false) \
    X(bool, NoCapitalizarInteresesCO, false) \
    X(bool, reciboMonedaRD, false) \
    X(bool, reciboFormaDePago, false) \
    X(bool, reciboInicioActividad, false)

// Read from the same Parametros row as the list above, into a structure of its own. The names are
// the column names as stored: with a corrected spelling here the loader would no longer find the
// column and would quietly use the default.
#define ZUPEL_OPCIONES(X) \
    X(bool, buscarConClic, false) \
    X(bool, configurarColumnasEntidad, false) \
    X(bool, configurarBuscadorEntidad, false) \
    X(bool, ocultarDuedaPagosAlquiler, false) \
    X(bool, ocultarDashborad, false)

// X(int, opcionBackup, 3) becomes "int opcionBackup = 3;". The entry's default is thus both the
// value before loading and the value for a null column.
#define ZUPEL_CAMPO(tipo, nombre, defecto) tipo nombre = defecto;

// A default-built object equals what the loader gives for a company without a row, except for the
// members below that are not columns.
struct TParametros {
    ZUPEL_PARAMETROS(ZUPEL_CAMPO)
    // Not columns:
    QString VersionEjecutable = QStringLiteral("0.0.0.0"); // "Version" of Launcher.ini, empty without the file
    // Ends in a slash, so the company id can be appended directly.
    QString UrlImagenesEmpresas;                           // image server + "/Varentis/ImagenesEmpresas/"
    // Ends in "?idInmueble=". It starts with the company's own site when webPropia is on and with
    // the portal otherwise.
    QString UrlFichaInmueble;                              // web sheet address, the property id is appended
    // From ParametrosSistema:
    bool conectToDefault = false;
    // Besides CargarParametrosSistema, which reads it, CargarParametros has to copy it across. The
    // menu shows its backup entry only when it is on.
    bool modoOffline = false;
};

struct TOpcionesEmpresa {
    ZUPEL_OPCIONES(ZUPEL_CAMPO)
};

// Disponible has the value that the dashboard query writes as a literal (idEstado = 1) to count
// available properties, so the two must change together.
struct TEstadosInmueble {
    int Disponible = 1, Vendido = 2, Alquilado = 3, ReservadoParaVenta = 4, ReservadoParaAlquiler = 5, Archivado = 6;
};
struct TEstadosAlquilerTemporal {
    int Reservado = 1, Ocupado = 2, Finalizado = 3, Cancelado = 4;
};
struct TTiposPersona {
    QString Todas = QStringLiteral("ALL"), Propietarios = QStringLiteral("PROP"), Inquilinos = QStringLiteral("INQ"),
            Garantes = QStringLiteral("GAR"), Compradores = QStringLiteral("COMP");
};

namespace Sesion {
// Must be filled before the loaders run; with idEmpresa still 0 they would look for company 0.
inline TUsuario UsuarioActual;
// Null until CargarEmpresa first runs; each later call destroys the previous object.
inline std::unique_ptr<TEmpresa> EmpresaActual;
// Before CargarParametros runs this holds the defaults of the list, and both addresses are empty.
inline TParametros ParametrosEmpresa;
inline TOpcionesEmpresa OpcionesEmpresa;
inline QString NombreModulo = QStringLiteral("Halvorin");
inline QString SeccionSkin = QStringLiteral("gris");
inline int IndiceInicialCodigo = 0;
inline TEstadosInmueble EstadosInmueble;
inline TEstadosAlquilerTemporal EstadosAlquilerTemporal;
inline TTiposPersona TiposPersona;
// The start filters carry a choice into a list window that is opened without arguments, so they
// are set before the window is opened. InicializarGlobales puts this one and the next three back
// to these values.
inline int FiltroInicialEstadoInmueble = -1;
inline int FiltroInicialOperacionInmueble = -1;
inline int FiltroInicialMesesVencimiento = -1;
inline bool FiltroInicialConDeuda = false;
inline bool FiltroInicialSoloWeb = false;
// Works like the start filters, for the TFAgenda window: set before it is opened.
inline int ModoInicialAgenda = 1;
}

// Convenience: the names the rest of the program uses.
using Sesion::UsuarioActual;
using Sesion::ParametrosEmpresa;
using Sesion::OpcionesEmpresa;
// The pointer is borrowed: null before the first load and dangling after the next CargarEmpresa,
// so fetch it again instead of keeping it.
inline TEmpresa *EmpresaActual() { return Sesion::EmpresaActual.get(); }

void CargarEmpresa();
// Runs after CargarEmpresa, whose web address goes into UrlFichaInmueble.
void CargarParametros();
// Writes two flags into ParametrosEmpresa. It can run before or after CargarParametros, which
// preserves them.
void CargarParametrosSistema();
// Resets the start filters for the lists as well, so a choice still pending from before is lost.
void InicializarGlobales();
