-- Tenant payments of an ordinary month (not the first, no price step, not the
-- contract's last month nor the month a rescission takes effect) entered
-- through the payment window were stored with their rent after discounts at
-- 0: the window set it only when a proportional part applied. The owner side
-- then valued the month at 0. Each such payment not yet paid out to its owner
-- takes the rent after discounts the payment rule gives an ordinary month:
-- the rent the payment itself stored (the instalment's, with its step), as
-- the payment engine reads a stored payment. Never the contract's rent of
-- today: a renegotiation since the payment rewrote it.
-- Left as they are: payments already paid out (they keep what was paid on
-- them), a rent of 0, a value already set or left empty, and the months the
-- window always set (the first instalment, an instalment where a step begins,
-- the rescission's instalment): a 0 there is no trace of this fault.
UPDATE PagosAlquilerEnc
SET montoAlquilerConDesctos = montoAlquiler
WHERE montoAlquilerConDesctos = 0
  AND COALESCE(montoAlquiler, 0) <> 0
  AND idPagoApropietario IS NULL
  AND NroPago > 1
  AND NOT EXISTS (SELECT 1 FROM AjustesDeAlquiler J
                  WHERE J.idAlquiler = PagosAlquilerEnc.idAlquiler AND J.nroMesDesde = PagosAlquilerEnc.NroPago)
  AND NOT EXISTS (SELECT 1 FROM RescisionesAlquilerEnc R
                  WHERE R.idAlquiler = PagosAlquilerEnc.idAlquiler AND R.nroPago = PagosAlquilerEnc.NroPago);
