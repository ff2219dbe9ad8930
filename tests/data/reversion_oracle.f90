! Writes tests/data/reversion_oracle.txt: records written by gfortran under
! the layouts of the cases below, each case after a line "#" and its name.
! Build and run: gfortran -std=legacy reversion_oracle.f90 -o oracle &&
! ./oracle > reversion_oracle.txt
program oracle
  implicit none
  double precision :: v(60)
  double precision :: e(12)
  integer :: k
  integer, parameter :: tolvane(3) = (/ 55, 56, 60 /), pirrow(3) = (/ 42, 43, 50 /)
  do k = 1, 60
    v(k) = k * 1.25d0 - 30.0d0
  end do
  ! Coordinate rows of five values and ten continuation groups of five,
  ! and rows of six values and six continuation groups of six.
  do k = 1, 3
    write(*, '(A,I0)') '#coordinates ', tolvane(k)
    write(*, "(' Coordinates ',A4,1X,A4,5(1X,f10.3),10(/,' ',21X,5(1X,f10.3)))") 'T001', 'CAT ', v(1:tolvane(k))
  end do
  do k = 1, 3
    write(*, '(A,I0)') '#COORDINATES ', pirrow(k)
    write(*, "(' COORDINATES ',A4,1X,A4,6(1X,F8.3),6(/,22X,6(1X,F8.3)))") 'P001', 'BIN ', v(1:pirrow(k))
  end do
  ! X without a count moves one column.
  write(*, '(A)') '#bare X'
  write(*, "(A1,X,A1,2X,A1,X)") 'a', 'b', 'c'
  ! The exponent forms where two digits and three digits meet.
  e = (/ 0.5d99, -0.123456789d99, 0.999994d99, 0.9999996d99, 1.0d99, 0.1d-98, &
         0.1d-99, 0.99999996d-100, 0.5d-100, -0.999994d-99, 0.12345678d100, 0.5d-99 /)
  write(*, '(A)') '#D19.12'
  write(*, '(D19.12)') e
  write(*, '(A)') '#D12.5'
  write(*, '(D12.5)') e
  write(*, '(A)') '#G12.5'
  write(*, '(G12.5)') e
  write(*, '(A)') '#G16.9'
  write(*, '(G16.9)') e
end program
