-- The agency's receipt counters, one row per series (tipo 'I' tenant
-- receipts, 'P' owner receipts), out of the agency's settings row: a save
-- that takes a number locks its own series' row until its commit, so tenant
-- and owner receipts saved at once never wait on each other, nor on the
-- settings. A series without a row, or whose counter is null or negative,
-- gives no number.
CREATE TABLE SeriesRecibos (
  idEmpresa INTEGER NOT NULL REFERENCES Empresa(idEmpresa),
  tipo VARCHAR(1) NOT NULL,
  sucursal INTEGER,
  recibo INTEGER,
  PRIMARY KEY (idEmpresa, tipo)
);
INSERT INTO SeriesRecibos (idEmpresa, tipo, sucursal, recibo)
  SELECT idEmpresa, 'I', NumSucursalInq, NumReciboInq FROM Parametros;
INSERT INTO SeriesRecibos (idEmpresa, tipo, sucursal, recibo)
  SELECT idEmpresa, 'P', NumSucursalProp, NumReciboProp FROM Parametros;
ALTER TABLE Parametros DROP COLUMN NumSucursalInq;
ALTER TABLE Parametros DROP COLUMN NumSucursalProp;
ALTER TABLE Parametros DROP COLUMN NumReciboInq;
ALTER TABLE Parametros DROP COLUMN NumReciboProp;

-- Each agency reaches only its own series on the shared server.
AISLAR SeriesRecibos;
