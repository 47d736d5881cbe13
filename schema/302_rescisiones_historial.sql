-- A contract has at most one rescission: the contract reads its id as a
-- single value, so the key is unique.
CREATE TABLE RescisionesAlquilerEnc (
  idRescision IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  fecha DATE,
  motivo VARCHAR(100),
  nroPago INTEGER
);
CREATE UNIQUE INDEX UX_RescisionesAlquilerEnc_Alquiler ON RescisionesAlquilerEnc(idAlquiler);

CREATE TABLE RescisionesAlquilerDet (
  idDetalle IDENTIDAD,
  idRescision INTEGER NOT NULL REFERENCES RescisionesAlquilerEnc(idRescision),
  descripcion VARCHAR(50),
  monto NUMERIC(19,4)
);
CREATE INDEX IX_RescisionesAlquilerDet_Rescision ON RescisionesAlquilerDet(idRescision);

-- The terms a renegotiation replaced; fecha is the day they ended.
CREATE TABLE HistorialRenegociaciones (
  idRenegociacion IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  fecha DATE,
  precio NUMERIC(19,4),
  idMoneda INTEGER REFERENCES Monedas(idMoneda),
  porcComisionInmo NUMERIC(19,4),
  ajuste NUMERIC(19,4),
  obs VARCHAR(200),
  porcComisionFacturable NUMERIC(19,4),
  topeFacturable NUMERIC(19,4)
);
CREATE INDEX IX_HistorialRenegociaciones_Alquiler ON HistorialRenegociaciones(idAlquiler);

-- Utility services of a contract and whose name they are in.
CREATE TABLE titularidadDeServicios (
  idTitularidadServicio IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  servicio VARCHAR(50),
  aNombreDePropietario SMALLINT DEFAULT 0
);
CREATE INDEX IX_titularidadDeServicios_Alquiler ON titularidadDeServicios(idAlquiler);

-- Rent bonuses of a contract: nothing writes them yet; the contract delete
-- clears them with the other children.
CREATE TABLE BonificacionesDeAlquiler (
  idBonificacion IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler)
);
CREATE INDEX IX_BonificacionesDeAlquiler_Alquiler ON BonificacionesDeAlquiler(idAlquiler);

-- Each agency reaches only its own rows on the shared server.
AISLAR RescisionesAlquilerEnc POR idAlquiler EN Alquileres(idAlquiler);
AISLAR RescisionesAlquilerDet POR idRescision EN RescisionesAlquilerEnc(idRescision);
AISLAR HistorialRenegociaciones POR idAlquiler EN Alquileres(idAlquiler);
AISLAR titularidadDeServicios POR idAlquiler EN Alquileres(idAlquiler);
AISLAR BonificacionesDeAlquiler POR idAlquiler EN Alquileres(idAlquiler);
