/*
 * The three levels share one template that checks the parent, runs the dialog and yields an id.
 * Each function then reopens its lookup before handing the id back; on a refusal, failure or
 * cancel, ok is false and the caller's id is left untouched.
 */
#include "widgets/VentanaPrincipal.h"
#include "windows/AgregarUbicacion.h"
#include "db/DM.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "windows/NuevaLocalidad.h"
#include "windows/NuevaProvincia.h"
#include "windows/NuevoBarrio.h"

namespace {
// Shows the add dialog for a chosen parent; the new id on OK, -1 otherwise.
template <typename TDialogo>
int Agregar(int idPadre, const QString &sinPadre)
{
    if (idPadre <= 0) {
        Mensajes::Informacion(sinPadre);
        return -1;
    }
    TDialogo dlg(GetVentanaPrincipal());
    try {
        // An EZupel raised here is shown and counts as a cancel; other exceptions, and those from
        // exec, go on to the caller.
        dlg.Inicializar(u'A', idPadre, -1);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return -1;
    }
    return dlg.exec() == QDialog::Accepted ? dlg.IdNuevo : -1;
}
}

void AgregarProvincia(TDM &dm, int idPais, bool &ok, int &idProvincia)
{
    const int id = Agregar<TFNuevaProvincia>(idPais, QStringLiteral("Para agregar una Provincia, antes debe indicar el país de la misma."));
    // Testing for above 0 also turns down an accepted dialog whose IdNuevo holds no positive id.
    ok = id > 0;
    if (!ok) return;
    dm.AbrirProvincias(idPais);
    idProvincia = id;
}

void AgregarLocalidad(TDM &dm, int idProvincia, bool &ok, int &idLocalidad)
{
    const int id = Agregar<TFNuevaLocalidad>(idProvincia, QStringLiteral("Para agregar una Localidad, antes debe indicar la provincia de la misma."));
    ok = id > 0;
    if (!ok) return;
    dm.AbrirLocalidades(idProvincia);
    idLocalidad = id;
}

void AgregarBarrio(TDM &dm, int idLocalidad, bool &ok, int &idBarrio)
{
    const int id = Agregar<TFNuevoBarrio>(idLocalidad, QStringLiteral("Para agregar un barrio, antes debe indicar la localidad del mismo."));
    ok = id > 0;
    if (!ok) return;
    // Unlike the other two lookups, this one also needs the current user's company.
    dm.AbrirBarrios(idLocalidad, UsuarioActual.idEmpresa);
    idBarrio = id;
}
