-- Alarm kinds are keyed over every agency while each agency sees only its
-- own: the engine numbers them, so two agencies never pick the same key.
NUMERAR Alarmas(idAlarma);
