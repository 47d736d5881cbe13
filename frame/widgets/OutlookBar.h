#pragma once
// The main window's side bar: a column of groups, each a header that opens
// it and a panel of big-icon buttons; one group is open at a time.
#include "base/CapaVentanas.h"
#include <QHash>
#include <QIcon>
#include <QWidget>

class QPushButton;
class QToolButton;
class QVBoxLayout;

class TOutlookBar : public QWidget {
    Q_OBJECT
public:
    explicit TOutlookBar(QWidget *parent = nullptr);

    // The group's container is named after the group.
    QWidget *AgregarGrupo(const QString &nombre, const QString &caption);
    // A button with an icon and no caption; the hint is its tool tip.
    QToolButton *AgregarBoton(const QString &grupo, const QString &nombre, const QIcon &icono, const QString &hint);

    QWidget *Grupo(const QString &nombre) const { return m_grupos.value(nombre).contenedor; }
    QStringList Grupos() const { return m_orden; }
    // Hiding the open group opens the first visible one.
    void SetGrupoVisible(const QString &nombre, bool visible);
    void AbrirGrupo(const QString &nombre);
    QString GrupoAbierto() const { return m_abierto; }

signals:
    void BotonPulsado(const QString &nombre);

private:
    struct TGrupo {
        QWidget *contenedor = nullptr;
        QPushButton *cabecera = nullptr;
        QWidget *botones = nullptr;
        QVBoxLayout *layoutBotones = nullptr;
    };
    QHash<QString, TGrupo> m_grupos;
    QStringList m_orden;
    QString m_abierto;
    QVBoxLayout *m_layout;
};
