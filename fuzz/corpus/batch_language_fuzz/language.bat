:top
IF ERRORLEVEL 3 GOTO end
prog
GOTO top
:end
FOR %%F IN (*.* OUT\*.*) DO TYPE %%F
CALL SUB\A one two
IF NOT EXIST OUT\SECRET.TXT ECHO gone
IF "%1"=="" ECHO none
PAUSE
