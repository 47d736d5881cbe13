-- Payments on account of a sale instalment, price adjustments of a sale, and
-- the sale balances.

CREATE TABLE PagosACuentaDePagoVenta (
  idDetalle IDENTIDAD,
  idPagoVenta INTEGER NOT NULL REFERENCES FormasDePagoVentas(idFormaDePago),
  fecha DATE,
  hora VARCHAR(5),
  saldoAlafecha NUMERIC(19,4),
  moraAlafecha NUMERIC(19,4),
  aCuenta NUMERIC(19,4),
  saldoUnificado NUMERIC(19,4),
  nroRecibo VARCHAR(50),
  depositadoEnBanco SMALLINT DEFAULT 0,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_PagosACuentaDePagoVenta_Pago ON PagosACuentaDePagoVenta(idPagoVenta, idDetalle);
CREATE INDEX IX_PagosACuentaDePagoVenta_Empresa ON PagosACuentaDePagoVenta(idEmpresa, fecha);
CREATE INDEX IX_PagosACuentaDePagoVenta_Grupo ON PagosACuentaDePagoVenta(idEmpresa, idPagoVenta);
AISLAR PagosACuentaDePagoVenta;
AISLAR PagosACuentaDePagoVenta REFERENCIAS idPagoVenta EN FormasDePagoVentas(idFormaDePago);

ALTER TABLE AjustesPrecioVenta ADD COLUMN fecha DATE;
ALTER TABLE AjustesPrecioVenta ADD COLUMN saldoAlaFecha NUMERIC(19,4);
ALTER TABLE AjustesPrecioVenta ADD COLUMN idMonedaRef INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE AjustesPrecioVenta ADD COLUMN cotizacionRef NUMERIC(19,4);
ALTER TABLE AjustesPrecioVenta ADD COLUMN obs TEXT;
ALTER TABLE AjustesPrecioVenta ADD COLUMN fechaAlta DATE;
ALTER TABLE AjustesPrecioVenta ADD COLUMN fechaMod DATE;
ALTER TABLE AjustesPrecioVenta ADD COLUMN idUsuario INTEGER;
ALTER TABLE AjustesPrecioVenta ADD COLUMN idEmpresa INTEGER REFERENCES Empresa(idEmpresa);
ALTER TABLE AjustesPrecioVenta ADD COLUMN estado VARCHAR(1);

-- The chain of steps of one adjustment, in the order they were entered.
CREATE TABLE AjustesPrecioVentaDet (
  idDetalle IDENTIDAD,
  idAjuste INTEGER NOT NULL REFERENCES AjustesPrecioVenta(idAjuste),
  descripcion VARCHAR(200),
  valorBase NUMERIC(19,4),
  ajuste NUMERIC(19,4),
  valorFinal NUMERIC(19,4),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  estado VARCHAR(1)
);
CREATE INDEX IX_AjustesPrecioVentaDet_Ajuste ON AjustesPrecioVentaDet(idAjuste);
AISLAR AjustesPrecioVentaDet POR idAjuste EN AjustesPrecioVenta(idAjuste);

-- What an instalment still owes: its amount, less the initial payment and
-- the payments on account, plus the late charges those payments added; the
-- balance the last payment on account left. It may be negative (an initial
-- payment above the amount); every reader takes 0 or less as settled.
-- The arithmetic is on whole ten-thousandths so both engines give the same
-- exact value (a NUMERIC column may be a binary REAL on one of them);
-- saldoEscalado is that integer, saldo the money it stands for.
CREATE VIEW V_SaldosPagosVenta AS
SELECT F.idFormaDePago, F.idVenta,
       CAST(ROUND(COALESCE(F.monto, 0) * 10000) AS BIGINT) - CAST(ROUND(COALESCE(F.pagado, 0) * 10000) AS BIGINT)
         - COALESCE(P.aCuenta, 0) + COALESCE(P.mora, 0) AS saldoEscalado,
       (CAST(ROUND(COALESCE(F.monto, 0) * 10000) AS BIGINT) - CAST(ROUND(COALESCE(F.pagado, 0) * 10000) AS BIGINT)
         - COALESCE(P.aCuenta, 0) + COALESCE(P.mora, 0)) / 10000.0 AS saldo
FROM FormasDePagoVentas F
LEFT JOIN (SELECT idPagoVenta, SUM(CAST(ROUND(COALESCE(aCuenta, 0) * 10000) AS BIGINT)) AS aCuenta,
                  SUM(CAST(ROUND(COALESCE(moraAlafecha, 0) * 10000) AS BIGINT)) AS mora
           FROM PagosACuentaDePagoVenta GROUP BY idPagoVenta) P ON P.idPagoVenta = F.idFormaDePago;

-- What a sale still owes: the sum over its instalments (0 without any).
CREATE VIEW V_SaldosVentas AS
SELECT V.idVenta, COALESCE(S.saldoEscalado, 0) AS saldoEscalado, COALESCE(S.saldoEscalado, 0) / 10000.0 AS saldo
FROM Ventas V
LEFT JOIN (SELECT idVenta, SUM(saldoEscalado) AS saldoEscalado FROM V_SaldosPagosVenta GROUP BY idVenta) S
  ON S.idVenta = V.idVenta;
