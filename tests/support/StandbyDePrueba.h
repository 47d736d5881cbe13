#pragma once
// A primary with the schema installed and its hot standby copied from it, as
// the tests of the read-only secondary use them: the primary is started and
// installed, the test's fixture is written on it, a checkpoint is taken (the
// copy then starts at once instead of waiting for a spread one), and the
// standby is started from the copy. Apuntar points the installed alias at
// either server, so the program connects there next.
#include "ServidorPostgres.h"
#include "base/AliasBD.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

class TStandbyDePrueba {
public:
    TServidorPostgres primario, standby;
    TAlias alias;

    // Empty when both servers are up; else what failed (a check that failed
    // inside the fixture counts).
    QString Iniciar(const std::function<void()> &fixtura = {})
    {
        QString e = primario.IniciarPrimario();
        if (!e.isEmpty()) return e;
        alias = primario.Instalar(m_dir.path());
        Sesion::UsuarioActual.idEmpresa = 1;
        Sesion::UsuarioActual.idUsuario = 1;
        {
            TDM dm;
            if (dm.Conectar() != TDM::TResultado::Primario) return QStringLiteral("el primario no respondió como primario");
            if (fixtura) fixtura();
            if (QTest::currentTestFailed()) return QStringLiteral("falló la preparación del primario");
            QSqlQuery c(TDM::Conexion());
            if (!c.exec(QStringLiteral("CHECKPOINT"))) return QStringLiteral("el primario no tomó el punto de control");
        }
        return standby.IniciarStandbyDe(primario);
    }
    void Apuntar(const TServidorPostgres &s)
    {
        alias.puerto = s.Puerto();
        TArchivoAlias().Guardar(alias);
    }

private:
    QTemporaryDir m_dir;
};
