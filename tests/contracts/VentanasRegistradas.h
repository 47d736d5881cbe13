#pragma once
// What the walks over the registered windows share: the program's windows
// registered as the main program registers them, the agency's numbers
// ("1.234,56"), every message answered "no", and a rental reservation and a
// temporary rental saved from their own dialogs, so their lists and editors
// have a row to show.
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "clients/windows/RegistroClientes.h"
#include "collections/windows/RegistroCobranzas.h"
#include "condominiums/windows/RegistroConsorcios.h"
#include "contracts/windows/AlquilerTemporalABM.h"
#include "contracts/windows/RegistroContratos.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "owners/windows/RegistroPropietarios.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "clients/windows/CampoPersona.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include <QDialog>
#include <QLocale>
#include <memory>

namespace VentanasRegistradas {
// Answers every box with "no" and every file dialog with nothing.
class TMensajesMudos : public IServicioMensajes {
public:
    void Mostrar(TTipo, const QString &, const QString &) override {}
    bool Confirmar(const QString &, const QString &) override { return false; }
    int Elegir(const QString &, const QString &, const QStringList &) override { return -1; }
    QString ElegirArchivo(TTipo, const QString &, const QString &, const QString &) override { return {}; }
};

inline void Registrar()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    RegistroClientes::Registrar();
    RegistroContratos::Registrar();
    RegistroCobranzas::Registrar();
    RegistroPropietarios::Registrar();
    RegistroVentasCaja::Registrar();
    RegistroConsorcios::Registrar();
    Mensajes::Instalar(std::make_shared<TMensajesMudos>());
}

// The owner's free properties "RV1" (for rent) and "TV1" (for a temporary
// stay) at `precio`, reserved and rented by `cliente` from their dialogs (the
// reservation's fees `honorarios`): the reservation's id, 0 when a dialog
// refused to save.
inline int ReservaYTemporal(int propietario, int cliente, const QString &direccion, const QString &precio, const QString &honorarios)
{
    for (const auto &[codigo, operacion] : {std::pair{"RV1", 1}, std::pair{"TV1", 8}}) {
        const int id = FixturaAlquiler::Inmueble(propietario, QLatin1String(codigo), direccion);
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 1 WHERE idInmueble = :id"), {{QStringLiteral("id"), id}});
        EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, idEmpresa) "
                                   "VALUES (:id, :o, :p, 1, 10, 1)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("o"), operacion}, {QStringLiteral("p"), precio}});
    }
    TFReservaDeAlquilerABM r;
    r.Inicializar(u'A', 0);
    r.SetCodigoInmueble(QStringLiteral("RV1"));
    r.Inquilino->SetIdPersona(cliente);
    r.EMonto->setText(honorarios);
    r.AAceptarExecute();
    TFAlquilerTemporalABM t;
    t.Inicializar(u'A', 0);
    t.SetCodigoInmueble(QStringLiteral("TV1"));
    t.Cliente->SetIdPersona(cliente);
    t.AAceptarExecute();
    return r.result() == QDialog::Accepted && t.result() == QDialog::Accepted ? r.IdReserva() : 0;
}
}
