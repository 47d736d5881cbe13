/*
 * Keeps two tables keyed by class name, one of window openers and one of type-erased dialogs, and
 * runs their entries on request. Registration fills the tables, and a name that is not found gives
 * false, a null pointer or nothing instead of an error. A std::exception thrown by an opener ends
 * here: it becomes one message box and a failed result.
 */
#include "windows/RegistroVentanas.h"
#include "base/Fallos.h"
#include "widgets/Mensajes.h"
#include <QHash>

namespace {
// A static inside the function is built on first use, so a registration made during static
// initialisation finds the table ready.
QHash<QString, RegistroVentanas::TAbridor> &Tabla()
{
    static QHash<QString, RegistroVentanas::TAbridor> t;
    return t;
}

QHash<QString, RegistroVentanas::Detalle::TDialogo> &Dialogos()
{
    static QHash<QString, RegistroVentanas::Detalle::TDialogo> t;
    return t;
}
}

void RegistroVentanas::Registrar(const QString &clase, TAbridor abridor)
{
    if (abridor) Tabla().insert(clase, std::move(abridor));
    else Tabla().remove(clase);
}

void RegistroVentanas::Quitar(const QString &clase)
{
    Tabla().remove(clase);
    Dialogos().remove(clase);
}

QStringList RegistroVentanas::Clases()
{
    QStringList r = Tabla().keys();
    r.sort();
    return r;
}

QStringList RegistroVentanas::ClasesDeDialogo()
{
    QStringList r = Dialogos().keys();
    r.sort();
    return r;
}

bool RegistroVentanas::Registrada(const QString &clase) { return !clase.isEmpty() && Tabla().contains(clase); }

namespace {
QString MostrarFallo(const std::exception &e)
{
    const QString motivo = MotivoDe(e);
    Mensajes::Error(FalloDeOperacion(motivo));
    return motivo;
}
}

bool RegistroVentanas::Abrir(const QString &clase, TFModuleMain &principal)
{
    // value() gives an empty function for an unknown name, which the test below turns into false.
    // Being a copy, it also survives an opener that changes the table.
    const TAbridor abridor = Tabla().value(clase);
    try {
        return abridor && abridor(principal);
    } catch (const std::exception &e) {
        MostrarFallo(e);
        return false;
    }
}

void RegistroVentanas::Detalle::RegistrarDialogo(const QString &clase, TDialogo dialogo)
{
    Dialogos().insert(clase, std::move(dialogo));
}

const RegistroVentanas::Detalle::TDialogo *RegistroVentanas::Detalle::Dialogo(const QString &clase, std::type_index inicio,
                                                                                 std::type_index respuesta)
{
    const auto it = Dialogos().constFind(clase);
    if (it == Dialogos().cend()) return nullptr;
    // Two declarations of one name with different types would open the
    // window with start values it cannot read: refuse instead.
    if (it->inicio != inicio || it->respuesta != respuesta) {
        qWarning("El diálogo %s está registrado con otros tipos de inicio o respuesta", qPrintable(clase));
        return nullptr;
    }
    // The pointer leads into the hash, so it holds only until the table changes; AbrirDialogo
    // copies the entry before running it.
    return &*it;
}

bool RegistroVentanas::DialogoRegistrado(const QString &clase) { return !clase.isEmpty() && Dialogos().contains(clase); }

RegistroVentanas::Detalle::TApertura RegistroVentanas::Detalle::Abrir(const TDialogo &d, QWidget *padre, const std::any &inicio)
{
    try {
        return {d.abrir(padre, inicio), std::nullopt};
    } catch (const std::exception &e) {
        // A cancelled dialog leaves `respuesta` empty too; only `fallo` tells the two apart.
        return {std::nullopt, MostrarFallo(e)};
    }
}

bool RegistroVentanas::AbrirDialogoSinInicio(const QString &clase, QWidget *padre)
{
    const auto it = Dialogos().constFind(clase);
    if (it == Dialogos().cend()) return false;
    const Detalle::TDialogo d = *it; // the opener may register or remove dialogs
    // The outcome is dropped: true means the dialog was registered, even if it was cancelled or
    // failed.
    Detalle::Abrir(d, padre, d.inicioVacio());
    return true;
}
