-- What the contract list reads beyond the contract tables.

-- Each user's layout of a list window (entity 1 is the contract list) is read
-- by user; the tables come with the property list's.
CREATE INDEX IX_ConfiguracionColumnasEntidad_Usuario ON ConfiguracionColumnasEntidad(idUsuario, idEntidad);
CREATE INDEX IX_ConfiguracionBuscadorEntidad_Usuario ON ConfiguracionBuscadorEntidad(idUsuario, idEntidad);

-- Owner-side children of a contract: the owner payments add their columns
-- later; the contract delete already clears them with the other children.
CREATE TABLE ConceptosProgramadosPropietarios (
  idConcepto IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  mes INTEGER,
  anio INTEGER,
  monto NUMERIC(19,4),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_ConceptosProgramadosPropietarios_Alquiler ON ConceptosProgramadosPropietarios(idAlquiler);

CREATE TABLE AlarmasDeLiquidacion (
  idAlarma IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  activa SMALLINT DEFAULT 1,
  descripcion VARCHAR(100)
);
CREATE INDEX IX_AlarmasDeLiquidacion_Alquiler ON AlarmasDeLiquidacion(idAlquiler);

-- The owner payment's receipt number and the fee invoice it went into, shown
-- beside each tenant payment.
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN numRecibo VARCHAR(13);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN idFacturacion INTEGER;

-- Balances: the tenant collections define them from their own tables; until
-- then every contract and every payment owes nothing. The lists join these
-- views (one row per key), never a function per row.
CREATE VIEW V_SaldosAlquileres AS
SELECT A.idAlquiler, CAST(0 AS NUMERIC(19,4)) AS saldo FROM Alquileres A;

CREATE VIEW V_SaldosPagosAlquiler AS
SELECT P.idPago, CAST(0 AS NUMERIC(19,4)) AS saldo FROM PagosAlquilerEnc P;

-- The payments of a contract, newest instalment first.
CREATE INDEX IX_PagosAlquilerEnc_NroPago ON PagosAlquilerEnc(idAlquiler, NroPago);

-- Each agency reaches only its own rows on the shared server.
AISLAR ConceptosProgramadosPropietarios;
AISLAR AlarmasDeLiquidacion POR idAlquiler EN Alquileres(idAlquiler);
