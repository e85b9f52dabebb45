ZEBSTART
C:
CD\GAMES                
PACMAN.EXE           
C:
CD\ZEB\MENU
ZEBMENU
