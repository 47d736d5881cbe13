#include "windows/RegistroVentanas.h"
#include <QHash>

namespace {
QHash<QString, RegistroVentanas::TAbridor> &Tabla()
{
    static QHash<QString, RegistroVentanas::TAbridor> t;
    return t;
}

QHash<QString, RegistroVentanas::TAbridorDialogo> &Dialogos()
{
    static QHash<QString, RegistroVentanas::TAbridorDialogo> t;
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

bool RegistroVentanas::Abrir(const QString &clase, TFModuleMain &principal)
{
    const TAbridor abridor = Tabla().value(clase);
    return abridor && abridor(principal);
}

void RegistroVentanas::RegistrarDialogo(const QString &clase, TAbridorDialogo abridor)
{
    if (abridor) Dialogos().insert(clase, std::move(abridor));
    else Dialogos().remove(clase);
}

bool RegistroVentanas::DialogoRegistrado(const QString &clase) { return !clase.isEmpty() && Dialogos().contains(clase); }

std::optional<QVariantMap> RegistroVentanas::AbrirDialogo(const QString &clase, QWidget *padre, const QVariantMap &inicio)
{
    const TAbridorDialogo abridor = Dialogos().value(clase);
    if (!abridor) return std::nullopt;
    return abridor(padre, inicio);
}
