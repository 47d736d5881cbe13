#pragma once
// TFBuscarSolicitudes: the open requests whose wishes a property meets, from
// the property editor; each applicant can be told about the property by a
// mail prepared in the user's own mail program.
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include "clients/rules/FiltrosInmuebles.h"
#include "widgets/DialogoBase.h"

class QSqlQueryModel;
class QTableView;

class TFBuscarSolicitudes : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // Opens the window on its start values; the answer when accepted.
    static std::optional<TSinDatos> Abrir(QWidget *padre, const TInicioBuscarSolicitudes &inicio);
    explicit TFBuscarSolicitudes(QWidget *parent = nullptr);

    void SetCriterios(const TFiltrosInmuebles &criterios);
    TFiltrosInmuebles GetCriterios() const { return m_criterios; }
    void SetCodigoInmueble(const QString &codigo) { m_codigo = codigo; }
    QString GetCodigoInmueble() const { return m_codigo; }
    // Runs the list with the criteria.
    void AbrirConCriterios();

    QTableView *DBSG;
    QSqlQueryModel *QDatos;
    QAction *AVerDetalles, *AModificar, *AEnviarPorMail;

    void AVerDetallesExecute();
    void AModificarExecute();
    void AEnviarPorMailExecute();

private:
    QVariant Valor(const char *campo) const;
    TFiltrosInmuebles m_criterios;
    QString m_codigo;
};

// Opens the notice to one applicant in the user's mail program; false when
// the address is not usable (the user is told) or the desktop refused it.
bool EnviarAvisoPorMail(const QString &email, const QString &nombre, const QString &codigoInmueble);
