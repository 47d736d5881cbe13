#pragma once
// A property for a field of a dialog: a typed code looked up without
// showing anything, or the property picker (opened by class name) when the
// code finds nothing or the user asks for it. An empty result (id 0) means
// nothing was found or chosen.
#include <QString>
#include <QVariantMap>

class QWidget;

struct TInmuebleElegido {
    int id = 0;
    QString codigo;
    QString descripcion; // the internal description
};

namespace ElegirInmueble {
// `criterios`: the picker's start values (SolicitudABM::CriteriosComoMapa);
// empty: the follow-up dialogs' defaults.
TInmuebleElegido Elegir(QWidget *padre, const QVariantMap &criterios = {});
// Mode 'A' finds only available properties, any other mode any state.
TInmuebleElegido PorCodigo(QWidget *padre, const QString &codigo, QChar modo);
TInmuebleElegido PorId(int idInmueble);
}
