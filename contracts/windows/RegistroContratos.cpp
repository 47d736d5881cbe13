#include "contracts/windows/RegistroContratos.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/CancelarContrato.h"
#include "contracts/windows/AlarmasABM.h"
#include "contracts/windows/AlarmasDeAlquiler.h"
#include "contracts/windows/AlquilerABM.h"
#include "contracts/windows/AlquileresTemporales.h"
#include "contracts/windows/Alquileres.h"
#include "contracts/windows/BuscarAlquilerDeInquilino.h"
#include "contracts/windows/CancelarContrato.h"
#include "contracts/windows/HistorialRenegociaciones.h"
#include "contracts/windows/InformeAlarmasAlquiler.h"
#include "contracts/windows/ModificarDiaVtoContrato.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "contracts/windows/ReservasDeAlquiler.h"
#include "contracts/rules/ReservasDeAlquiler.h"
#include "contracts/windows/TitularidadDeServicios.h"
#include "windows/RegistroVentanas.h"

namespace {
// The contract editor opened with start values: a mode and a contract, and
// for a new one the property, the tenant and the reservation it comes from.
std::optional<QVariantMap> AbrirAlquiler(QWidget *padre, const QVariantMap &inicio)
{
    const QString modo = inicio.value(QStringLiteral("modo"), QStringLiteral("A")).toString();
    TFAlquilerABM d(padre);
    d.Inicializar(modo.isEmpty() ? u'A' : modo.at(0), inicio.value(QStringLiteral("idAlquiler")).toInt());
    if (const QString codigo = inicio.value(QStringLiteral("codigoInmueble")).toString(); !codigo.isEmpty())
        d.SetCodigoInmueble(codigo);
    if (const int inquilino = inicio.value(QStringLiteral("idInquilino")).toInt(); inquilino > 0) d.SetInquilino(inquilino);
    if (const int reserva = inicio.value(QStringLiteral("idReserva")).toInt(); reserva > 0) {
        // A contract drawn up from a reservation carries the expenses agreed on it.
        d.SetReserva(reserva);
        d.CopiarGastosDeReserva(ReservasDeAlquiler::GastosDeReserva(reserva));
    }
    // A contract with payments keeps its property and tenant.
    if (inicio.value(QStringLiteral("bloquearPartes")).toBool()) d.BloquearPartes();
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    const int id = d.Modo() == u'A' ? d.GetNuevoIdAlquiler() : d.Datos().idAlquiler;
    return QVariantMap{{QStringLiteral("idAlquiler"), id}};
}

// A reservation: a new one for a property ("codigoInmueble"), or one by id.
std::optional<QVariantMap> AbrirReserva(QWidget *padre, const QVariantMap &inicio)
{
    const QString modo = inicio.value(QStringLiteral("modo"), QStringLiteral("A")).toString();
    TFReservaDeAlquilerABM d(padre);
    try {
        d.Inicializar(modo.isEmpty() ? u'A' : modo.at(0), inicio.value(QStringLiteral("idReserva")).toInt());
    } catch (const EZupel &e) {
        Mensajes::Advertencia(e.Mensaje());
        return std::nullopt;
    }
    if (const QString codigo = inicio.value(QStringLiteral("codigoInmueble")).toString(); !codigo.isEmpty())
        d.SetCodigoInmueble(codigo);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return QVariantMap{{QStringLiteral("idReserva"), d.IdReserva()}};
}

// The renegotiation history of a contract (read-only when asked).
std::optional<QVariantMap> AbrirHistorial(QWidget *padre, const QVariantMap &inicio)
{
    TFHistorialRenegociaciones d(padre);
    d.Inicializar(inicio.value(QStringLiteral("idAlquiler")).toInt());
    if (inicio.value(QStringLiteral("soloLectura")).toBool()) d.SoloLectura();
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return QVariantMap();
}

// The early termination of a contract: the dialog asks, the rule writes.
std::optional<QVariantMap> AbrirCancelacion(QWidget *padre, const QVariantMap &inicio)
{
    TFCancelarContrato d(padre);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    try {
        CancelarContrato::Cancelar(inicio.value(QStringLiteral("idAlquiler")).toInt(), d.Fecha(), d.Motivo());
    } catch (const EZupel &e) {
        Mensajes::Error(QStringLiteral("No se pudo cancelar el contrato.\n") + e.Mensaje());
        return std::nullopt;
    }
    return QVariantMap();
}

// The contract the due-day and alarm dialogs work on; false (after saying
// why) when it cannot be read.
bool CargarContrato(TAlquiler &contrato, const QVariantMap &inicio)
{
    try {
        contrato.Cargar(inicio.value(QStringLiteral("idAlquiler")).toInt());
    } catch (const EZupel &e) {
        Mensajes::Advertencia(e.Mensaje());
        return false;
    }
    return true;
}

// The due day and first late-fee day of a contract; the dialog writes them.
std::optional<QVariantMap> AbrirDiaVto(QWidget *padre, const QVariantMap &inicio)
{
    TAlquiler contrato;
    if (!CargarContrato(contrato, inicio)) return std::nullopt;
    TFModificarDiaVtoContrato d(padre);
    d.Inicializar(contrato);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return QVariantMap();
}

// Every alarm of a contract, to add, change or deactivate.
std::optional<QVariantMap> AbrirAlarmas(QWidget *padre, const QVariantMap &inicio)
{
    TAlquiler contrato;
    if (!CargarContrato(contrato, inicio)) return std::nullopt;
    TFAlarmasDeAlquiler d(padre);
    d.Inicializar(contrato, false);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return QVariantMap();
}
}

void RegistroContratos::Registrar()
{
    // The list opens with the start filters the main window set just before.
    RegistroVentanas::RegistrarMDI<TFAlquileres>(QStringLiteral("TFAlquileres"));
    RegistroVentanas::Registrar(QStringLiteral("TFBuscarAlquilerDeInquilino"), [](TFModuleMain &principal) {
        TFBuscarAlquilerDeInquilino d(&principal);
        d.exec();
        return false;
    });
    RegistroVentanas::RegistrarMDI<TFAlquileresTemporales>(QStringLiteral("TFAlquileresTemporales"));
    RegistroVentanas::RegistrarMDI<TFReservasDeAlquiler>(QStringLiteral("TFReservasDeAlquiler"));
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFReservaDeAlquilerABM"), AbrirReserva);
    RegistroVentanas::RegistrarMDI<TFAlarmasABM>(QStringLiteral("TFAlarmasABM"));
    RegistroVentanas::RegistrarMDI<TFInformeAlarmasAlquiler>(QStringLiteral("TFInformeAlarmasAlquiler"));
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFHistorialRenegociaciones"), AbrirHistorial);
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFCancelarContrato"), AbrirCancelacion);
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFModificarDiaVtoContrato"), AbrirDiaVto);
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFAlarmasDeAlquiler"), AbrirAlarmas);
    RegistroVentanas::Registrar(QStringLiteral("TFAlquilerABM"), [](TFModuleMain &principal) {
        TFAlquilerABM d(&principal);
        d.Inicializar(u'A', 0);
        return d.exec() == QDialog::Accepted;
    });
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFAlquilerABM"), AbrirAlquiler);
    RegistroVentanas::RegistrarDialogo(QStringLiteral("TFTitularidadDeServicios"),
                                       [](QWidget *padre, const QVariantMap &inicio) -> std::optional<QVariantMap> {
                                           TFTitularidadDeServicios d(padre);
                                           d.Inicializar(inicio.value(QStringLiteral("idAlquiler")).toInt());
                                           if (d.exec() != QDialog::Accepted) return std::nullopt;
                                           return QVariantMap();
                                       });
}
