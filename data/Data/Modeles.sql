-- The user's paper models: one row per model, shipped empty as Data/Modeles.Z.
-- Num is the model's place in its kind's list (built-in models first, counted
-- from 1); with NumType (the jacket kind as text: 1 DVD box, 2 CD jewel box,
-- 3 slim box, 4 disc label) it names the row. Lengths are centimetre texts
-- ("18,30") each followed by one blank, a single blank where the kind has no
-- such length.
CREATE TABLE Modele (
    Num INTEGER NOT NULL,
    Nom TEXT NOT NULL DEFAULT '',
    NumType TEXT NOT NULL,
    x1 TEXT NOT NULL DEFAULT ' ',
    y1 TEXT NOT NULL DEFAULT ' ',
    X2 TEXT NOT NULL DEFAULT ' ',
    Y2 TEXT NOT NULL DEFAULT ' ',
    Hauteur TEXT NOT NULL DEFAULT ' ',
    Largeur TEXT NOT NULL DEFAULT ' ',
    Tranche TEXT NOT NULL DEFAULT ' '
);
CREATE INDEX ModeleParType ON Modele (NumType, Num);
