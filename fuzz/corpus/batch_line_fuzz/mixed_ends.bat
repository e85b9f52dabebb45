A
B
C